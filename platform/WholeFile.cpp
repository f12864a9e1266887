#include "platform/WholeFile.h"

#include <cstdio>

#include "platform/TextEncoding.h"

namespace platform {

bool ReadWholeFile(std::string_view cp1251Path, std::string& bytes) {
    std::FILE* file = OpenFile(cp1251Path, "rb");
    if (file == nullptr) return false;
    bytes.clear();
    // Small: readers may run on worker threads with small stacks.
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace platform
