/*
 * Turns a CP1251 text into one path component and joins it to a folder. PathComponent refuses what
 * IsPathComponent rejects, then replaces and measures character by character.
 */
#include "models/ModelPaths.h"

#include "models/ModelError.h"
#include "platform/TextEncoding.h"

namespace {

// Linux and Windows alike cap a name at 255 units; bytes of UTF-8 are the
// smaller budget.
constexpr std::size_t kMaxComponentBytes = 255;

bool Replaced(unsigned char c) {
    // 0x98 reads as the C1 control U+0098.
    return c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F || c == 0x98;
}

}  // namespace

bool IsPathComponent(std::string_view cp1251Text) {
    return !cp1251Text.empty() && cp1251Text != "." && cp1251Text != "..";
}

std::string PathComponent(std::string_view cp1251Text) {
    if (!IsPathComponent(cp1251Text)) {
        throw ModelError();
    }
    std::string result;
    std::size_t bytes = 0;
    for (const char ch : cp1251Text) {
        // Through a signed char, the Cyrillic bytes from 0x80 up would be negative and pass as
        // control characters.
        const unsigned char c = static_cast<unsigned char>(ch);
        const char kept = Replaced(c) ? '_' : ch;
        const std::size_t width = platform::Cp1251ToUtf8(std::string_view(&kept, 1)).size();
        // A Cyrillic letter takes two bytes in UTF-8, so 127 of them fit (254 bytes) and the next
        // is dropped whole.
        if (bytes + width > kMaxComponentBytes) {
            break;
        }
        bytes += width;
        result.push_back(kept);
    }
    return result;
}

std::string JoinPath(const std::string& folder, const std::string& component) {
    if (folder.empty()) {
        return component;
    }
    const char last = folder.back();
    return last == '/' || last == '\\' ? folder + component : folder + "/" + component;
}
