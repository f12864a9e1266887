// The build step that gives the build folder its first "kest.ini": made
// where there is none, never over a file or a symbolic link of that name.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The source folder as the system names it: the literal is in code page 1251,
// and the clone may lie in a Cyrillic folder.
std::string Source() { return platform::ToOsPath(VARKO_SOURCE_DIR); }
std::string Laws() { return Source() + "/laws/standard.dst"; }

void Put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
std::string Read(const fs::path& file) { return varko::test::ReadFileBytes(file.string()); }

// Runs the step as the build runs it, for the folder given.
void RunStep(const fs::path& folder) {
    const std::string command = "'" + std::string(VARKO_CMAKE) + "' -DSOURCE='" + Laws() + "' -DTARGET='" +
                                (folder / "kest.ini").string() + "' -P '" + Source() +
                                "/cmake/FirstSettings.cmake' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

TEST(FirstSettings, MadeWhereMissingAndNeverOverAFileOrALink) {
    const fs::path base = fs::path(varko::test::WorkDir()) / "first";

    const fs::path empty = base / "empty";
    fs::create_directories(empty);
    RunStep(empty);
    EXPECT_EQ(Read(empty / "kest.ini"), Read(Laws()));

    const fs::path own = base / "own";
    fs::create_directories(own);
    Put(own / "kest.ini", "[Options]\nSignLevel=0.1\n");
    RunStep(own);
    EXPECT_EQ(Read(own / "kest.ini"), "[Options]\nSignLevel=0.1\n");

    // A link to the user's settings elsewhere: neither the link nor its file
    // changes.
    const fs::path linked = base / "linked";
    fs::create_directories(linked);
    Put(base / "mine.ini", "[Options]\nSignLevel=0.2\n");
    fs::create_symlink(base / "mine.ini", linked / "kest.ini");
    RunStep(linked);
    EXPECT_TRUE(fs::is_symlink(linked / "kest.ini"));
    EXPECT_EQ(Read(base / "mine.ini"), "[Options]\nSignLevel=0.2\n");

    // A dangling link stays dangling: nothing is made where it points.
    const fs::path dangling = base / "dangling";
    fs::create_directories(dangling);
    fs::create_symlink(base / "later.ini", dangling / "kest.ini");
    RunStep(dangling);
    EXPECT_TRUE(fs::is_symlink(dangling / "kest.ini"));
    EXPECT_EQ(fs::read_symlink(dangling / "kest.ini"), base / "later.ini");
    EXPECT_FALSE(fs::exists(base / "later.ini"));
}

}  // namespace
