#pragma once
// Conversion between the system's code page 1251 and UTF-8, used only at the
// edges: file names handed to the operating system, terminal output and the
// window layer.

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Every CP1251 byte has a UTF-8 form (0x98, unassigned, maps to U+0098).
std::string Cp1251ToUtf8(std::string_view cp1251);

// Characters without a CP1251 form, and malformed UTF-8, become '?'.
std::string Utf8ToCp1251(std::string_view utf8);

// A CP1251 file name as the operating system wants it: UTF-8, with the
// system's '\' separators turned into '/'.
std::string ToOsPath(std::string_view cp1251Path);

// fopen of a CP1251 file name.
std::FILE* OpenFile(std::string_view cp1251Path, const char* mode);

}  // namespace platform
