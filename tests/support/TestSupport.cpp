/*
 * Reads whole files, counts substrings, measures how main.log grew and caps file sizes for the
 * process. A LogSize taken before an action is the start for LogGrowth after it. Both find the log
 * through the working directory.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace varko::test {

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int CountOccurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    // Resuming one byte further on counts overlapping matches too: "aa" stands twice in "aaa".
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

std::size_t LogSize() { return ReadFileBytes("main.log").size(); }

std::string LogGrowth(std::size_t from) {
    std::string text = ReadFileBytes("main.log");
    text.erase(0, std::min(from, text.size()));
    const std::string rule = "-------------------------------\n";
    // The session header lies between two rule lines; it is cut only when the growth begins with
    // one and the closing rule is found.
    if (text.rfind(rule, 0) == 0) {
        const std::size_t end = text.find(rule, rule.size());
        if (end != std::string::npos) text.erase(0, end + rule.size());
    }
    return text;
}

void LimitFileSize(long bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(99);
}

}  // namespace varko::test
