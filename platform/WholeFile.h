#pragma once
// The whole content of a file at once, for the small tables and documents
// that are parsed from memory. Names are code page 1251 texts, converted at
// this edge.

#include <string>
#include <string_view>

namespace platform {

// Replaces bytes with the file's content; false (bytes then undefined) when
// the file cannot be opened or a read fails.
bool ReadWholeFile(std::string_view cp1251Path, std::string& bytes);

}  // namespace platform
