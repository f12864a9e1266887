// The sectioned file keeps what it is not asked to change and replaces the
// file whole or not at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/IniFile.h"
#include "tests/support/TestSupport.h"

namespace {

// Binary mode writes the bytes as given, so line ends are not translated. The stream is a
// temporary that flushes and closes at the end of the statement, so the file is complete before
// the caller loads it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(IniFile, LinesItDoesNotTouchStayByteForByte) {
    IniFile file;
    // The first line ends in CR LF and comes back with a plain line feed. Comments, free text and
    // the blanks around "=" must come back as they were.
    file.Parse("* comment\r\nfree line\n[Graph] // view\nFont = Times New Roman // serif\nColour=1\n\n[Other]\n");
    EXPECT_EQ(file.Text(), "* comment\nfree line\n[Graph] // view\nFont = Times New Roman // serif\nColour=1\n\n[Other]\n");
    ASSERT_EQ(file.Sections().size(), 3u);
    EXPECT_EQ(file.Sections()[1].name, "[Graph]");
    EXPECT_EQ(file.Sections()[1].firstLine, 4);
    std::string value;
    ASSERT_TRUE(file.Get("[Graph]", "Font", value));
    EXPECT_EQ(value, "Times New Roman");
    // A key is looked up in the named section only; "Font" of "[Graph]" must not show through.
    EXPECT_FALSE(file.Get("[Other]", "Font", value));
}

TEST(IniFile, LinesSplitIntoKeyAndValue) {
    // The key and value of a case are compared only where the line splits. Blanks inside a key go
    // and those inside a value stay, the first "=" divides the two, and "*" marks a comment in the
    // first column only.
    struct Case {
        const char* line;
        bool split;
        const char* key;
        const char* value;
    } const cases[] = {
        {"a = b c ", true, "a", "b c"},
        {" Long Key =x", true, "LongKey", "x"},
        {"k=v // note", true, "k", "v"},
        {"k=v / / note", true, "k", "v"},  // the comment is found without blanks
        {"k==5", true, "k", "=5"},
        {"k = a/=/b //", true, "k", "a/=/b"},  // "/" apart is no comment
        {"=5", false, "", ""},
        {"*k=v", false, "", ""},
        {" *k=v", true, "*k", "v"},
        {"// k=v", false, "", ""},
        {"bare value", false, "", ""},
        {"Font=     1\r         ", true, "Font", "1"},  // a lone carriage return at the end
        {"k=a\rb", true, "k", "a\rb"},
    };
    for (const Case& c : cases) {
        std::string key, value;
        ASSERT_EQ(IniFile::SplitLine(c.line, key, value), c.split) << c.line;
        if (!c.split) continue;
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST(IniFile, SetReplacesInPlaceDropsRepeatsAndAppendsBeforeTheGap) {
    IniFile file;
    file.Parse("[A]\nx=1\nPort=20000\nx=2\n\n[B]\ny=1\n[A]\nx=3\n");
    // The first "x" takes the new value where it stands, and both "x=2" and the "x=3" of the
    // second "[A]" go. That section keeps its header even when nothing is left under it.
    file.Set("[A]", "x", "9");
    // A new key goes after the last line of the first "[A]" body, ahead of the blank line that
    // sets off "[B]".
    file.Set("[A]", "z", "7");
    file.Set("[C]", "w", "1");
    EXPECT_EQ(file.Text(), "[A]\nx=9\nPort=20000\nz=7\n\n[B]\ny=1\n[A]\n\n[C]\nw=1\n");
    std::string value;
    ASSERT_TRUE(file.Get("[A]", "x", value));
    EXPECT_EQ(value, "9");
    file.Remove("[A]", "Port");
    EXPECT_FALSE(file.Get("[A]", "Port", value));
}

TEST(IniFile, SectionBodiesAreGatheredAndReplacedOnce) {
    IniFile file;
    file.Parse("[L]\na=1\n\n[K]\nk=1\n[L]\nb=2\n");
    // Both "[L]" bodies are read as one, including the blank line that ends the first.
    EXPECT_EQ(file.SectionLines("[L]"), (std::vector<std::string>{"a=1", "", "b=2"}));
    // The new lines go under the first "[L]" header and the second header disappears, unlike with
    // Set. The blank line before "[K]" survives.
    file.SetSectionLines("[L]", {"c=3"});
    file.SetSectionLines("[M]", {});
    EXPECT_EQ(file.Text(), "[L]\nc=3\n\n[K]\nk=1\n\n[M]\n");
    // Replacing again changes nothing more.
    const std::string once = file.Text();
    file.SetSectionLines("[L]", {"c=3"});
    file.SetSectionLines("[M]", {});
    EXPECT_EQ(file.Text(), once);
}

TEST(IniFile, SaveReplacesTheFileOrLeavesIt) {
    WriteFile("graphic.ini", "[Graph]\nold=1\n");
    IniFile file;
    ASSERT_TRUE(file.Load("graphic.ini"));
    file.Set("[Graph]", "new", "2");
    std::string error;
    ASSERT_TRUE(file.Save("graphic.ini", &error)) << error;
    EXPECT_EQ(varko::test::ReadFileBytes("graphic.ini"), "[Graph]\nold=1\nnew=2\n");
    std::size_t files = 0;
    // The baseline is counted after one successful save, so a temporary file left by a later save
    // shows up as an extra entry.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;

    // A folder the new file cannot be made in: the old file stays, the
    // failure is told, and no temporary file is left.
    std::filesystem::create_directory("locked");
    WriteFile("locked/graphic.ini", "[Graph]\nold=1\n");
    std::filesystem::permissions("locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Permission bits do not stop root from creating files. The probe tells whether the folder is
    // really locked for this user, and the refusal is checked only then.
    const bool asRoot = std::ofstream("locked/probe").good();
    if (!asRoot) {
        EXPECT_FALSE(file.Save("locked/graphic.ini", &error));
        EXPECT_NE(error.find("locked/graphic.ini"), std::string::npos) << error;
        EXPECT_EQ(varko::test::ReadFileBytes("locked/graphic.ini"), "[Graph]\nold=1\n");
    }
    // Write access comes back so that the folder can be emptied and removed later.
    std::filesystem::permissions("locked", std::filesystem::perms::owner_all);

    // A folder in the way of the file: nothing is replaced.
    std::filesystem::create_directory("folder.ini");
    EXPECT_FALSE(file.Save("folder.ini", &error));
    EXPECT_TRUE(std::filesystem::is_directory("folder.ini"));
    std::size_t after = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++after;
    EXPECT_EQ(after, files + 2);  // "locked" and "folder.ini" only
    EXPECT_FALSE(file.Load("missing.ini"));
}

}  // namespace
