#pragma once
// Whether two file names reach one file: compared by device and inode, so
// that "x.obs", "./x.obs", "d/../x.obs" and a symbolic link to it are all the
// same file, whatever their spelling. Names are code page 1251 texts.

#include <string_view>

namespace platform {

// True when both names exist and reach the same file; false when either
// cannot be examined (a name not yet taken is no other file's).
bool SameFile(std::string_view cp1251PathA, std::string_view cp1251PathB);

}  // namespace platform
