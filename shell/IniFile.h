#pragma once
// A sectioned text file of "key=value" lines, read and written whole, that
// keeps every line it is not asked to change: comments, unknown keys and
// unknown sections survive a save byte for byte. Used for "kest.ini" and the
// graph windows' "graphic.ini".
//
// Lines: a line whose first character is "*" is a comment. Any other line is
// looked at without its blanks and without what follows "//": when that
// starts with "[" and ends with "]" the line opens a section of that name
// (case kept); otherwise, when it holds "=" after its first character, the
// key is the blank-free text before the first "=" and the value the text
// after it, outer blanks trimmed (inner blanks stay). Lines before the first
// header belong to a nameless section. Trailing carriage returns are
// dropped on reading; lines are written with "\n".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    struct Section {
        std::string name;        // blank-free header ("[Options]"); empty before the first one
        std::string headerLine;  // the header as read
        int firstLine = 1;       // number in the file of the first body line
        std::vector<std::string> lines;  // the body, as read
    };

    // Bounds far beyond any real settings or law file (a few kilobytes,
    // lines of a few hundred characters), so that no stray file keeps the
    // window's thread busy.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
    static constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;

    // Reads the file; false when it cannot be opened or read or exceeds the
    // bounds (the content is then empty). The reason of a file refused for
    // its size, in the log's words, goes to error when given; it is empty
    // for a file that is not there or cannot be read.
    bool Load(const std::string& path, std::string* error = nullptr);
    // Replaces the content with that of a text.
    void Parse(std::string_view text);
    std::string Text() const;
    // Writes the text to a new file beside the path and renames it over the
    // path, so that a failed save leaves the old file whole. False, with the
    // reason in error, when the file cannot be written.
    bool Save(const std::string& path, std::string* error) const;

    const std::vector<Section>& Sections() const { return sections_; }

    // The value of the last line of the key in every section of the name;
    // false when there is none.
    bool Get(const std::string& section, const std::string& key, std::string& value) const;
    // The key's first line in the first section of the name gets the value;
    // its later lines, there and in later sections of the name, go. A key
    // not yet present is appended to the first section of the name (made at
    // the end when there is none), before its trailing empty lines.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    // Every line of the key in every section of the name goes.
    void Remove(const std::string& section, const std::string& key);

    // The bodies of every section of the name, one after another.
    std::vector<std::string> SectionLines(const std::string& section) const;
    // The first section of the name (made at the end when there is none)
    // gets these lines, less their trailing empty ones, as its body before
    // its own trailing empty lines; later sections of the name go, so that
    // nothing is read twice.
    void SetSectionLines(const std::string& section, const std::vector<std::string>& lines);

    // The line's blank-free text up to "//" ("" for a "*" comment).
    static std::string CleanLine(std::string_view line);
    // Splits a body line into key and value by the rules above; false for a
    // line without a key.
    static bool SplitLine(std::string_view line, std::string& key, std::string& value);
    // A text as a value: less its "//" comment and outer blanks, inner
    // blanks kept.
    static std::string BareValue(std::string_view text);

private:
    Section* FirstSection(const std::string& name);
    Section& AppendSection(const std::string& name);

    std::vector<Section> sections_;
};
