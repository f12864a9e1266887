#include "shell/TextFileLines.h"

#include "platform/WholeFile.h"

std::vector<std::string> SplitTextLines(std::string_view bytes, bool* crlf) {
    std::vector<std::string> lines;
    bool sawBreak = false, sawCrlf = false;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string_view::npos) end = bytes.size();
        std::size_t stop = end;
        if (end < bytes.size() && stop > begin && bytes[stop - 1] == '\r') --stop;
        if (end < bytes.size() && !sawBreak) {
            sawBreak = true;
            sawCrlf = stop != end;
        }
        lines.emplace_back(bytes.substr(begin, stop - begin));
        begin = end + 1;
    }
    if (crlf) *crlf = sawCrlf;
    return lines;
}

bool ReadTextFileLines(const std::string& cp1251Path, std::vector<std::string>& lines, bool* crlf) {
    std::string bytes;
    if (!platform::ReadWholeFile(cp1251Path, bytes)) return false;
    lines = SplitTextLines(bytes, crlf);
    return true;
}

std::string JoinTextLines(const std::vector<std::string>& lines, bool crlf) {
    const char* lineBreak = crlf ? "\r\n" : "\n";
    std::string text;
    for (const std::string& line : lines) text.append(line).append(lineBreak);
    return text;
}
