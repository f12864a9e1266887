/*
 * Converts text between code page 1251 and UTF-8, and file names into the form fopen receives.
 * Both directions rest on the one table kHigh: encoding indexes it by byte, decoding looks code
 * points up in a map inverted from it. Bytes below 0x80 are the same in both encodings and bypass
 * the tables. Malformed or unmappable input never fails a call; it turns into '?'.
 */
#include "platform/TextEncoding.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Built from kHigh on the first call; the language makes that initialisation happen once even when
// threads race, and later calls only read the map, so they need no lock.
const std::unordered_map<char32_t, char>& ReverseTable() {
    static const std::unordered_map<char32_t, char> table = [] {
        std::unordered_map<char32_t, char> t;
        for (int i = 0; i < 128; ++i) t.emplace(kHigh[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

// Stops at three bytes because the code points come from kHigh, whose char16_t entries include no
// surrogates. 0x0410 becomes 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view in) {
    std::string out;
    // Two bytes per character is an estimate: 0x20AC takes three, and the string then grows by
    // itself.
    out.reserve(in.size() * 2);
    for (unsigned char c : in) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else
            AppendUtf8(out, kHigh[c - 0x80]);
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    const auto& reverse = ReverseTable();
    size_t i = 0;
    while (i < in.size()) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte's top bits give the length; 0 marks a stray continuation byte or a lead of
        // 0xF8 and above.
        int len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // The bound keeps in[i + k] inside the text when a sequence is cut off at the end.
        bool ok = len != 0 && i + len <= in.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // An overlong form, a surrogate or a value past U+10FFFF is not UTF-8:
        // overlong forms would let a byte such as '.' or '/' through in disguise.
        const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        auto it = reverse.find(cp);
        // A well-formed character without a counterpart costs a single '?', whatever its length.
        out += it != reverse.end() ? it->second : '?';
        i += len;
    }
    return out;
}

std::string ToOsPath(std::string_view cp1251Path) {
    std::string path = Cp1251ToUtf8(cp1251Path);
    // Replacing bytes after the conversion cannot damage a character, since multi-byte UTF-8
    // sequences contain no byte below 0x80.
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::FILE* OpenFile(std::string_view cp1251Path, const char* mode) {
    return std::fopen(ToOsPath(cp1251Path).c_str(), mode);
}

}  // namespace platform
