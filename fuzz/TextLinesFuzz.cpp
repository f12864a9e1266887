// Fuzz entry of the file viewer's reader: any bytes split into lines. No
// line holds a line feed, the lines joined again give the bytes back with
// each CR LF as LF (a last break ends the last line), the kind of break
// told is that of the first, and the file read from disk splits the same;
// the lines in one piece are the lines joined, with either break.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "shell/TextFileLines.h"

namespace {

std::string WithLf(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::Folder folder("text_lines");
    const std::string_view bytes = fuzzsupport::Bytes(data, size);
    bool crlf = false;
    const std::vector<std::string> lines = SplitTextLines(bytes, &crlf);
    for (const std::string& line : lines)
        if (line.find('\n') != std::string::npos) std::abort();
    std::string joined = JoinTextLines(lines, false);
    const std::string lf = WithLf(bytes);
    if (!lf.empty() && lf.back() != '\n') joined.pop_back();
    if (joined != lf) std::abort();
    const std::size_t firstBreak = bytes.find('\n');
    const bool firstCrlf = firstBreak != std::string_view::npos && firstBreak > 0 && bytes[firstBreak - 1] == '\r';
    if (crlf != firstCrlf) std::abort();

    const std::string path = folder.Write("file.txt", bytes);
    std::vector<std::string> read;
    if (!ReadTextFileLines(path, read) || read != lines) std::abort();
    std::string whole;
    bool wholeCrlf = !crlf;
    if (!ReadLfTextLines(path, whole, &wholeCrlf) || whole != JoinTextLines(lines, false) || wholeCrlf != crlf)
        std::abort();
    if (WithLineBreaks(whole, true) != JoinTextLines(lines, true)) std::abort();
    return 0;
}
