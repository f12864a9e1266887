// Saves that replace a file whole or not at all, and file identity by device
// and inode whatever the spelling of the name.

#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FileIdentity.h"
#include "platform/TextEncoding.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplacingFile;
using varko::test::ReadFileBytes;

void Put(const std::string& name, const std::string& bytes) {
    std::FILE* f = platform::OpenFile(name, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Names in the folder besides the ones given: a temporary file left behind.
int OtherEntries(const std::string& folder, int expected) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(platform::ToOsPath(folder))) {
        (void)entry;
        ++n;
    }
    return n - expected;
}

TEST(SameFile, AnySpellingOrLinkOfOneFileIsTheSameFile) {
    fs::create_directories("d/e");
    Put("d/x.obs", "x");
    Put("d/y.obs", "y");
    fs::create_symlink("x.obs", "d/link.obs");
    fs::create_hard_link("d/x.obs", "d/hard.obs");
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"d/x.obs", "d/x.obs", true},       {"d/x.obs", "./d/x.obs", true},   {"d/x.obs", "d/./x.obs", true},
        {"d/x.obs", "d/e/../x.obs", true},  {"d/x.obs", "d\\x.obs", true},    {"d/x.obs", "d/link.obs", true},
        {"d/x.obs", "d/hard.obs", true},    {"d/x.obs", "d/y.obs", false},    {"d/x.obs", "d/new.obs", false},
        {"d/new.obs", "d/new.obs", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SameFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(ReplacingFile, ReplacesWholeKeepsModeAndLinkAndAppendsWhole) {
    fs::create_directories("r");
    Put("r/Данные.dat", "old content that is longer than the new");
    ::chmod(platform::ToOsPath("r/Данные.dat").c_str(), 0640);
    fs::create_symlink(platform::ToOsPath("Данные.dat"), platform::ToOsPath("r/link.dat"));
    {
        ReplacingFile save("r/link.dat");
        ASSERT_TRUE(save.IsOpen()) << save.Error();
        EXPECT_TRUE(save.Write("new"));
        // Nothing changes before the commit.
        EXPECT_EQ(ReadFileBytes(platform::ToOsPath("r/Данные.dat")), "old content that is longer than the new");
        ASSERT_TRUE(save.Commit()) << save.Error();
        EXPECT_TRUE(save.Error().empty());
    }
    EXPECT_TRUE(fs::is_symlink(platform::ToOsPath("r/link.dat")));
    EXPECT_EQ(ReadFileBytes(platform::ToOsPath("r/Данные.dat")), "new");
    struct stat info;
    ASSERT_EQ(::stat(platform::ToOsPath("r/Данные.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    std::string error;
    ASSERT_TRUE(platform::AppendWhole("r/Данные.dat", " and more", error)) << error;
    ASSERT_TRUE(platform::AppendWhole("r/fresh.res", "first", error)) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(ReadFileBytes(platform::ToOsPath("r/Данные.dat")), "new and more");
    EXPECT_EQ(ReadFileBytes("r/fresh.res"), "first");
    EXPECT_EQ(OtherEntries("r", 3), 0);
}

TEST(ReplacingFile, AnAbandonedSaveOrAFolderThatIsNotThereChangesNothing) {
    fs::create_directories("a");
    Put("a/x.dat", "old");
    {
        ReplacingFile save("a/x.dat");
        save.Write("half");
    }
    EXPECT_EQ(ReadFileBytes("a/x.dat"), "old");
    EXPECT_EQ(OtherEntries("a", 1), 0);

    ReplacingFile nowhere("missing/x.dat");
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_FALSE(nowhere.Write("x"));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_NE(nowhere.Error().find("missing/x.dat"), std::string::npos);
}

// A full disk: the child may not grow any file past 100 bytes.
TEST(ReplacingFileDeathTest, AFullDiskKeepsTheOldFileAndSaysSo) {
    fs::create_directories("full");
    const std::string old(500, 'o');
    Put("full/x.dat", old);
    auto save = [](bool append, std::size_t bytes) {
        varko::test::LimitFileSize(100);
        std::string error;
        bool done;
        if (append) {
            done = platform::AppendWhole("full/x.dat", std::string(bytes, 'n'), error);
        } else {
            ReplacingFile file("full/x.dat");
            file.Write(std::string(bytes, 'n'));
            done = file.Commit();
            error = file.Error();
        }
        if (done) std::_Exit(1);
        if (error.find("full/x.dat") == std::string::npos) std::_Exit(2);
        std::_Exit(0);
    };
    EXPECT_EXIT(save(false, 100000), ::testing::ExitedWithCode(0), "");
    // The file is past the limit already: not a byte more goes in.
    EXPECT_EXIT(save(true, 1), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes("full/x.dat"), old);
    EXPECT_EQ(OtherEntries("full", 1), 0);

    // An append that fails part way is cut off again.
    Put("full/y.dat", std::string(60, 'o'));
    EXPECT_EXIT(
        {
            varko::test::LimitFileSize(100);
            std::string error;
            if (platform::AppendWhole("full/y.dat", std::string(80, 'n'), error)) std::_Exit(1);
            std::_Exit(error.find("full/y.dat") == std::string::npos ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes("full/y.dat"), std::string(60, 'o'));
    EXPECT_EQ(OtherEntries("full", 2), 0);
}

}  // namespace
