#pragma once
// The lines of a text file as the file viewer shows and saves them: line
// breaks LF or CR LF, a final break ends the last line rather than starting
// an empty one, and the file's kind of break is kept for saving.

#include <string>
#include <string_view>
#include <vector>

// The lines of the bytes; `crlf` (when given) tells whether the first line
// break is CR LF.
std::vector<std::string> SplitTextLines(std::string_view bytes, bool* crlf = nullptr);

// The lines of the file; false when it cannot be read (lines then as before).
bool ReadTextFileLines(const std::string& cp1251Path, std::vector<std::string>& lines, bool* crlf = nullptr);

// The lines, each ended by the break: "\r\n" with `crlf`, else "\n".
std::string JoinTextLines(const std::vector<std::string>& lines, bool crlf);

// The same lines in one piece, for files too large for a string a line:
// the lines of the bytes each ended by "\n" (JoinTextLines(SplitTextLines(
// bytes), false)), and the lines of such a text each ended by the break
// chosen.
std::string LfTextLines(std::string_view bytes, bool* crlf = nullptr);
bool ReadLfTextLines(const std::string& cp1251Path, std::string& lfLines, bool* crlf = nullptr);
std::string WithLineBreaks(std::string_view lfLines, bool crlf);
