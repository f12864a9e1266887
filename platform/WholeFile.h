#pragma once
// The whole content of a file at once, for the small tables and documents
// that are parsed from memory. Names are code page 1251 texts, converted at
// this edge.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Replaces bytes with the file's content; false (bytes then undefined) when
// the file cannot be opened or a read fails.
bool ReadWholeFile(std::string_view cp1251Path, std::string& bytes);

// As ReadWholeFile for a file of at most maxBytes; of a longer one no more
// than that is read, and the answer is false with tooLarge set.
bool ReadFileAtMost(std::string_view cp1251Path, std::size_t maxBytes, std::string& bytes, bool& tooLarge);

}  // namespace platform
