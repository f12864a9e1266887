/*
 * Reads files into memory in blocks through one bounded loop, which the unbounded read shares.
 */
#include "platform/WholeFile.h"

#include <cstdio>

#include "platform/TextEncoding.h"

namespace platform {

// With npos as the limit the size check cannot trip.
bool ReadWholeFile(std::string_view cp1251Path, std::string& bytes) {
    bool tooLarge = false;
    return ReadFileAtMost(cp1251Path, std::string::npos, bytes, tooLarge);
}

bool ReadFileAtMost(std::string_view cp1251Path, std::size_t maxBytes, std::string& bytes, bool& tooLarge) {
    tooLarge = false;
    std::FILE* file = OpenFile(cp1251Path, "rb");
    if (file == nullptr) return false;
    bytes.clear();
    // Small: readers may run on worker threads with small stacks.
    char buffer[4096];
    std::size_t n;
    while (!tooLarge && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // bytes never exceeds maxBytes, so the subtraction cannot wrap. Limit 5000, file 6000:
        // 4096 bytes, then 1904 > 904, so 904 are kept.
        tooLarge = n > maxBytes - bytes.size();
        bytes.append(buffer, tooLarge ? maxBytes - bytes.size() : n);
    }
    const bool ok = std::ferror(file) == 0 && !tooLarge;
    std::fclose(file);
    return ok;
}

}  // namespace platform
