/*
 * Wraps a C stream for binary files with 64-bit positions. Open picks the stdio flags from the
 * mode and returns null on failure; the object then owns the stream until its destructor closes
 * it. Read, Write and Seek share last_, which tells whether a change of direction still needs a
 * repositioning.
 */
#include "platform/BinaryFile.h"

#include <sys/stat.h>

#include "platform/TextEncoding.h"

namespace platform {

namespace {

int Seek64(std::FILE* file, std::int64_t offset, int whence) {
    return fseeko(file, static_cast<off_t>(offset), whence);
}

// With a narrower off_t the cast in Seek64 would cut large offsets.
static_assert(sizeof(off_t) >= 8, "store files need 64-bit positions");

}  // namespace

std::unique_ptr<BinaryFile> BinaryFile::Open(std::string_view cp1251Path, Mode mode) {
    const char* flags = "rb";
    switch (mode) {
    case Mode::ReadOnly: flags = "rb"; break;
    case Mode::ReadWrite: flags = "r+b"; break;
    // The "x" makes the open fail when the file already exists, so nothing is overwritten.
    case Mode::CreateNew: flags = "w+bx"; break;
    case Mode::CreateTruncate: flags = "w+b"; break;
    }
    std::FILE* file = std::fopen(ToOsPath(cp1251Path).c_str(), flags);
    if (file == nullptr) return nullptr;
    return std::unique_ptr<BinaryFile>(new BinaryFile(file, mode == Mode::ReadOnly));
}

BinaryFile::~BinaryFile() { std::fclose(file_); }

bool BinaryFile::Seek(std::int64_t offset) {
    // A seek already allows either direction next, so no extra one is needed.
    last_ = LastOp::None;
    return offset >= 0 && Seek64(file_, offset, SEEK_SET) == 0;
}

std::int64_t BinaryFile::Tell() {
    const off_t position = ftello(file_);
    return position < 0 ? -1 : static_cast<std::int64_t>(position);
}

std::size_t BinaryFile::Read(void* buffer, std::size_t size) {
    // C forbids reading straight after writing on one stream; a seek by 0 bytes allows it without
    // moving.
    if (last_ == LastOp::Write) Seek64(file_, 0, SEEK_CUR);
    last_ = LastOp::Read;
    return std::fread(buffer, 1, size, file_);
}

std::size_t BinaryFile::Write(const void* buffer, std::size_t size) {
    if (readOnly_) return 0;
    if (last_ == LastOp::Read) Seek64(file_, 0, SEEK_CUR);
    last_ = LastOp::Write;
    return std::fwrite(buffer, 1, size, file_);
}

bool BinaryFile::Flush() { return std::fflush(file_) == 0; }

std::int64_t BinaryFile::Size() {
    // Buffered bytes must reach the file first, or fstat would not count them.
    std::fflush(file_);
    struct stat info;
    if (fstat(fileno(file_), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

bool FileExists(std::string_view cp1251Path) {
    struct stat info;
    return stat(ToOsPath(cp1251Path).c_str(), &info) == 0;
}

}  // namespace platform
