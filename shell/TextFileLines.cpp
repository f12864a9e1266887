/*
 * Cuts text into lines and puts it back together with a chosen break. EachLine does the cutting
 * for both forms, a string per line and one LF text; the crlf flag it reports can be handed to
 * JoinTextLines or WithLineBreaks to save with the same kind of break.
 */
#include "shell/TextFileLines.h"

#include <algorithm>

#include "platform/WholeFile.h"

namespace {

// Hands each line of the bytes to `take`, without its break.
template <class Take>
void EachLine(std::string_view bytes, bool* crlf, Take take) {
    // Only the first break sets the flag: "a\nb\r\n" reports LF although the "\r" after b is
    // dropped too. Without a break it is false.
    bool sawBreak = false, sawCrlf = false;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string_view::npos) end = bytes.size();
        std::size_t stop = end;
        // A "\r" goes only when a "\n" follows it; stop > begin keeps the look back inside the
        // line.
        if (end < bytes.size() && stop > begin && bytes[stop - 1] == '\r') --stop;
        if (end < bytes.size() && !sawBreak) {
            sawBreak = true;
            sawCrlf = stop != end;
        }
        take(bytes.substr(begin, stop - begin));
        begin = end + 1;
    }
    if (crlf) *crlf = sawCrlf;
}

}  // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes, bool* crlf) {
    std::vector<std::string> lines;
    EachLine(bytes, crlf, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool ReadTextFileLines(const std::string& cp1251Path, std::vector<std::string>& lines, bool* crlf) {
    std::string bytes;
    if (!platform::ReadWholeFile(cp1251Path, bytes)) return false;
    lines = SplitTextLines(bytes, crlf);
    return true;
}

// The last line gets a break too: "a\nb" split and joined becomes "a\nb\n".
std::string JoinTextLines(const std::vector<std::string>& lines, bool crlf) {
    const char* lineBreak = crlf ? "\r\n" : "\n";
    std::string text;
    for (const std::string& line : lines) text.append(line).append(lineBreak);
    return text;
}

std::string LfTextLines(std::string_view bytes, bool* crlf) {
    std::string text;
    // The one spare byte is for a final break the input lacks.
    text.reserve(bytes.size() + 1);
    EachLine(bytes, crlf, [&](std::string_view line) { text.append(line).push_back('\n'); });
    return text;
}

bool ReadLfTextLines(const std::string& cp1251Path, std::string& lfLines, bool* crlf) {
    std::string bytes;
    if (!platform::ReadWholeFile(cp1251Path, bytes)) return false;
    lfLines = LfTextLines(bytes, crlf);
    return true;
}

// Expects plain "\n" breaks: a "\r" already before one would be doubled.
std::string WithLineBreaks(std::string_view lfLines, bool crlf) {
    if (!crlf) return std::string(lfLines);
    std::string text;
    text.reserve(lfLines.size() + static_cast<std::size_t>(std::count(lfLines.begin(), lfLines.end(), '\n')));
    for (char c : lfLines) {
        if (c == '\n') text.push_back('\r');
        text.push_back(c);
    }
    return text;
}
