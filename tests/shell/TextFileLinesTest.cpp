// The file viewer's lines: the kinds of line break, a last line with and
// without its break, and carriage returns that end no line.

#include "shell/TextFileLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextFileLines, SplitsAtEachBreakAndKeepsTheKindOfTheFirst) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        bool crlf;
        std::string savedLf;  // JoinTextLines(lines, false)
    };
    const Case cases[] = {
        {"", {}, false, ""},
        {"1.5\r\n2.5\r\n-3\r\n", {"1.5", "2.5", "-3"}, true, "1.5\n2.5\n-3\n"},
        {"x\ny\n\nz", {"x", "y", "", "z"}, false, "x\ny\n\nz\n"},
        {"\n", {""}, false, "\n"},
        // A CR ends a line only before an LF; a last CR stays text.
        {"a\r\rb\n\r", {"a\r\rb", "\r"}, false, "a\r\rb\n\r\n"},
        {"a\nb\r\n", {"a", "b"}, false, "a\nb\n"},
    };
    for (const Case& c : cases) {
        bool crlf = !c.crlf;
        EXPECT_EQ(SplitTextLines(c.bytes, &crlf), c.lines) << c.bytes;
        EXPECT_EQ(crlf, c.crlf) << c.bytes;
        EXPECT_EQ(JoinTextLines(c.lines, false), c.savedLf) << c.bytes;
        // In one piece: the same text and kind of break.
        crlf = !c.crlf;
        EXPECT_EQ(LfTextLines(c.bytes, &crlf), c.savedLf) << c.bytes;
        EXPECT_EQ(crlf, c.crlf) << c.bytes;
        EXPECT_EQ(WithLineBreaks(c.savedLf, true), JoinTextLines(c.lines, true)) << c.bytes;
        EXPECT_EQ(WithLineBreaks(c.savedLf, false), c.savedLf) << c.bytes;
    }
    EXPECT_EQ(JoinTextLines({"1", "2"}, true), "1\r\n2\r\n");
    std::vector<std::string> lines{"kept"};
    EXPECT_FALSE(ReadTextFileLines("нет такого файла.txt", lines));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    std::string text = "kept";
    EXPECT_FALSE(ReadLfTextLines("нет такого файла.txt", text));
    EXPECT_EQ(text, "kept");
}

}  // namespace
