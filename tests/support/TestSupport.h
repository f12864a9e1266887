#pragma once
#include <cstddef>
#include <string>

namespace varko::test {

// The temporary directory the current test process works in.
const std::string& WorkDir();

// Whole content of a file, as raw bytes.
std::string ReadFileBytes(const std::string& path);

// What "main.log" gained past byte `from`, without the session header that a
// process's first log line brings.
std::string LogGrowth(std::size_t from);

}  // namespace varko::test
