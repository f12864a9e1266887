#pragma once
// What the fuzz entries share: a scratch folder of the process for readers
// that take a file name, and the split of an input into lines.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"

namespace fuzzsupport {

// Readers log what they refuse to "main.log" of the working folder; a long
// run starts it afresh now and then so that it never fills the disk.
inline void TrimLog() {
    static unsigned calls = 0;
    if (++calls % 4096 != 0) return;
    Logger::Destroy();
    std::error_code ec;
    std::filesystem::remove("main.log", ec);
}

class Folder {
public:
    // In memory where the system offers it: saves sync their files, which
    // on a disk would slow every run down to a crawl.
    explicit Folder(const char* tag)
        : path_((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path()) /
                ("varko_fuzz_" + std::string(tag) + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The file's path; its content replaced by the bytes.
    std::string Write(const std::string& name, std::string_view bytes) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return (path_ / name).string();
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // With the trailing separator.
    std::string Path() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The first `count` lines (without their line feeds) go to lines; the rest of
// the input after them is returned.
inline std::string_view TakeLines(std::string_view input, int count, std::vector<std::string>& lines) {
    lines.clear();
    for (int i = 0; i < count; ++i) {
        const std::size_t end = input.find('\n');
        lines.emplace_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return input;
}

}  // namespace fuzzsupport
