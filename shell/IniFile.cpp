/*
 * Keeps a settings file as a list of sections with their raw lines, so that comments, blanks and
 * order survive a load and a save. Load checks sizes and hands the bytes to Parse; Text, used by
 * Save, joins the lines again. Lookups and edits split the raw lines anew each time through
 * SplitLine. Section names are compared in their cleaned form, brackets included and blanks
 * removed, and keys likewise without blanks, so callers must pass them that way.
 */
#include "shell/IniFile.h"

#include <algorithm>

#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"

namespace {

// Expects a line from CleanLine: "[ A ] // note" arrives as "[A]" and passes.
bool IsHeader(const std::string& clean) { return clean.size() >= 2 && clean.front() == '[' && clean.back() == ']'; }

// A carriage return at a value's end goes with the blanks: written back
// there, it would be taken for the line's own break.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \r") - first + 1);
}

// Where the comment begins: at the "//" of the blank-free text, so that the
// value before it keeps its inner blanks; the size when there is none.
std::size_t CommentStart(std::string_view line) {
    // Blanks between the slashes do not count, in agreement with CleanLine: "a=1 / / x" gives 4,
    // the place of the first slash.
    char previous = 0;
    std::size_t previousAt = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ') continue;
        if (c == '/' && previous == '/') return previousAt;
        previous = c;
        previousAt = i;
    }
    return line.size();
}

}  // namespace

std::string IniFile::CleanLine(std::string_view line) {
    std::string clean;
    // Only an asterisk in the very first column marks a comment line; after a blank it is ordinary
    // text.
    if (!line.empty() && line.front() == '*') return clean;
    for (const char c : line)
        if (c != ' ') clean.push_back(c);
    const std::size_t comment = clean.find("//");
    if (comment != std::string::npos) clean.erase(comment);
    return clean;
}

bool IniFile::SplitLine(std::string_view line, std::string& key, std::string& value) {
    if (!line.empty() && line.front() == '*') return false;
    const std::string_view body = line.substr(0, CommentStart(line));
    // The first sign splits, so "a=b=c" has the value "b=c". "My Key = a b // c" gives "MyKey" and
    // "a b": the key loses its inner blanks, the value keeps them.
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos) return false;
    key.clear();
    for (const char c : body.substr(0, equals))
        if (c != ' ') key.push_back(c);
    if (key.empty()) return false;
    value = std::string(Trim(body.substr(equals + 1)));
    return true;
}

std::string IniFile::BareValue(std::string_view text) { return std::string(Trim(text.substr(0, CommentStart(text)))); }

bool IniFile::Load(const std::string& path, std::string* error) {
    std::string bytes;
    // Cleared before reading, so a failed load leaves no sections. The error text is set only for
    // the two size limits; another read failure returns false with it empty.
    sections_.clear();
    if (error != nullptr) error->clear();
    bool tooLarge = false;
    if (!platform::ReadFileAtMost(path, kMaxFileBytes, bytes, tooLarge)) {
        if (tooLarge && error != nullptr)
            *error = "Файл " + path + " не прочитан: он больше " + std::to_string(kMaxFileBytes >> 20) +
                     " МБ, файлы настроек много меньше";
        return false;
    }
    int number = 1;
    // Lengths are checked for the whole file before anything is parsed. Without a further line
    // break end is the size, and start then passes it and ends the loop.
    for (std::size_t start = 0; start <= bytes.size(); ++number) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        if (end - start > kMaxLineBytes) {
            if (error != nullptr)
                *error = "Файл " + path + " не прочитан: его строка " + std::to_string(number) + " длиннее " +
                         std::to_string(kMaxLineBytes) + " символов";
            return false;
        }
        start = end + 1;
    }
    Parse(bytes);
    return true;
}

void IniFile::Parse(std::string_view text) {
    sections_.clear();
    // The nameless section takes the lines before the first header and makes back() valid from the
    // start.
    sections_.push_back(Section{});
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A final line break adds no empty line: "a\n" is one line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        const std::string clean = CleanLine(line);
        if (IsHeader(clean)) {
            Section section;
            section.name = clean;
            section.headerLine = std::string(line);
            // Counted from 1, the line after the header.
            section.firstLine = number + 1;
            sections_.push_back(std::move(section));
        } else {
            sections_.back().lines.emplace_back(line);
        }
    }
}

std::string IniFile::Text() const {
    std::string text;
    for (const Section& section : sections_) {
        // The header goes out as it was read, with its comment. Each line gets a plain line break,
        // so carriage returns dropped by Parse do not come back.
        if (!section.name.empty()) text += section.headerLine + '\n';
        for (const std::string& line : section.lines) text += line + '\n';
    }
    return text;
}

bool IniFile::Save(const std::string& path, std::string* error) const {
    platform::ReplacingFile file(path);
    if (file.IsOpen()) file.Write(Text());
    // Commit alone decides success, also when the file did not open and nothing was written.
    if (file.Commit()) return true;
    if (error != nullptr) *error = file.Error();
    return false;
}

bool IniFile::Get(const std::string& section, const std::string& key, std::string& value) const {
    bool found = false;
    std::string k, v;
    for (const Section& s : sections_) {
        if (s.name != section) continue;
        for (const std::string& line : s.lines)
            if (SplitLine(line, k, v) && k == key) {
                // No early exit: the last match wins, across repeated sections too. Without a
                // match value is left untouched.
                value = v;
                found = true;
            }
    }
    return found;
}

IniFile::Section* IniFile::FirstSection(const std::string& name) {
    for (Section& s : sections_)
        if (s.name == name) return &s;
    return nullptr;
}

IniFile::Section& IniFile::AppendSection(const std::string& name) {
    if (sections_.empty()) sections_.push_back(Section{});
    // An empty line parts the new section from the one before, unless the
    // file is empty so far.
    Section& last = sections_.back();
    const bool emptyFile = sections_.size() == 1 && last.lines.empty();
    // Reads the state of the last section before the push_back below, which may move the sections
    // and end this reference. A header without lines also gets its empty line.
    if (!emptyFile && (last.lines.empty() ? !last.name.empty() : !last.lines.back().empty()))
        last.lines.emplace_back();
    Section section;
    section.name = name;
    // The name must carry its brackets, or Parse would not take it for a header later.
    section.headerLine = name;
    sections_.push_back(std::move(section));
    return sections_.back();
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    const std::string line = key + "=" + value;
    bool placed = false;
    std::string k, v;
    for (Section& s : sections_) {
        if (s.name != section) continue;
        for (std::size_t i = 0; i < s.lines.size();) {
            if (!SplitLine(s.lines[i], k, v) || k != key) {
                ++i;
            } else if (!placed) {
                // The whole line is replaced, a comment on it included.
                s.lines[i++] = line;
                placed = true;
            } else {
                // Later duplicates must go, since Get would return their old value instead of the
                // new one.
                s.lines.erase(s.lines.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    if (placed) return;
    Section* s = FirstSection(section);
    if (s == nullptr) s = &AppendSection(section);
    // Goes in before the trailing empty lines, which keep parting the sections: "a=1", "" becomes
    // "a=1", "b=2", "".
    auto at = s->lines.end();
    while (at != s->lines.begin() && Trim(*(at - 1)).empty()) --at;
    s->lines.insert(at, line);
}

void IniFile::Remove(const std::string& section, const std::string& key) {
    std::string k, v;
    for (Section& s : sections_) {
        if (s.name != section) continue;
        // The section itself stays, even with no lines left.
        std::erase_if(s.lines, [&](const std::string& line) { return SplitLine(line, k, v) && k == key; });
    }
}

std::vector<std::string> IniFile::SectionLines(const std::string& section) const {
    std::vector<std::string> lines;
    for (const Section& s : sections_)
        if (s.name == section) lines.insert(lines.end(), s.lines.begin(), s.lines.end());
    return lines;
}

void IniFile::SetSectionLines(const std::string& section, const std::vector<std::string>& lines) {
    // The given lines' own trailing empty lines would add to the kept ones
    // at every save.
    std::vector<std::string> body = lines;
    while (!body.empty() && Trim(body.back()).empty()) body.pop_back();
    Section* first = FirstSection(section);
    if (first == nullptr) {
        AppendSection(section).lines = std::move(body);
        return;
    }
    std::size_t trailing = 0;
    while (trailing < first->lines.size() && Trim(first->lines[first->lines.size() - 1 - trailing]).empty()) ++trailing;
    // The first section's own trailing empty lines are kept: "a=1", "" given "b=2" becomes "b=2",
    // "".
    body.insert(body.end(), first->lines.end() - static_cast<std::ptrdiff_t>(trailing), first->lines.end());
    first->lines = std::move(body);
    // A copy, so the comparison holds even if the argument refers to a name inside sections_,
    // whose elements erase_if moves.
    const std::string name = section;
    bool seenFirst = false;
    // SectionLines joins sections of the same name, so the new lines must stand alone in the
    // first. The flag is captured by reference and survives copies of the predicate.
    std::erase_if(sections_, [&](const Section& s) {
        if (s.name != name) return false;
        if (!seenFirst) {
            seenFirst = true;
            return false;
        }
        return true;
    });
}
