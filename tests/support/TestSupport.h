#pragma once
#include <cstddef>
#include <string>

namespace varko::test {

// The temporary directory the current test process works in.
const std::string& WorkDir();

// Whole content of a file, as raw bytes.
std::string ReadFileBytes(const std::string& path);

// The bytes "main.log" holds now, and what it gained past byte `from`,
// without the session header that a process's first log line brings.
std::size_t LogSize();
// How many times the needle stands in the text.
int CountOccurrences(const std::string& text, const std::string& needle);
std::string LogGrowth(std::size_t from);

}  // namespace varko::test
