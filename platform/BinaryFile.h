#pragma once
// A binary file with 64-bit positions, for stores far larger than 2 GB.
// Names are code page 1251 texts, converted at this edge.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class BinaryFile {
public:
    enum class Mode {
        ReadOnly,        // an existing file, never changed
        ReadWrite,       // an existing file, read and written in place
        CreateNew,       // a new file for reading and writing; fails when the name is taken
        CreateTruncate,  // a new or emptied file for reading and writing
    };

    // Null when the file cannot be opened or created in that mode.
    static std::unique_ptr<BinaryFile> Open(std::string_view cp1251Path, Mode mode);

    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool Seek(std::int64_t offset);
    // -1 when the position cannot be told.
    std::int64_t Tell();
    // The number of bytes moved; short at the end of the file or on an error.
    std::size_t Read(void* buffer, std::size_t size);
    std::size_t Write(const void* buffer, std::size_t size);
    bool Flush();
    // -1 when the size cannot be told.
    std::int64_t Size();
    bool IsReadOnly() const { return readOnly_; }

private:
    BinaryFile(std::FILE* file, bool readOnly) : file_(file), readOnly_(readOnly) {}

    std::FILE* file_;
    bool readOnly_;
    // Reading after writing (and back) needs a positioning call in between.
    enum class LastOp { None, Read, Write } last_ = LastOp::None;
};

bool FileExists(std::string_view cp1251Path);

}  // namespace platform
