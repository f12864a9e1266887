#pragma once
#include <string>

namespace varko::test {

// The temporary directory the current test process works in.
const std::string& WorkDir();

// Whole content of a file, as raw bytes.
std::string ReadFileBytes(const std::string& path);

}  // namespace varko::test
