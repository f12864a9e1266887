// Saves that replace a file whole or not at all, and file identity by device
// and inode whatever the spelling of the name.

#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileIdentity.h"
#include "platform/TextEncoding.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SaveTrouble.h"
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

// Each refusal keeps the old file and says why; 0444 and 0555 are refused
// also for the superuser, who could write them.
TEST(ReplacingFile, EachRefusedSaveKeepsTheOldFileAndSaysWhy) {
    using varko::test::SaveTrouble;
    struct Case {
        SaveTrouble trouble;
        const char* reason;
    };
    const Case cases[] = {
        {SaveTrouble::FullDisk, "Ошибка записи в файл t/x.dat: на диске нет места"},
        {SaveTrouble::ReadOnlyFolder, "Папка файла t/x.dat доступна только для чтения, файл не записан"},
        {SaveTrouble::ReadOnlyFile, "Файл t/x.dat доступен только для чтения, он не заменён"},
        {SaveTrouble::SizeLimit, "Ошибка записи в файл t/x.dat: превышен допустимый размер файла"},
    };
    fs::create_directories("t");
    const std::string old(300, 'o');
    for (const Case& c : cases) {
        Put("t/x.dat", old);
        std::string error;
        {
            varko::test::SaveTroubleScope trouble(c.trouble, "t/x.dat");
            ReplacingFile save("t/x.dat");
            save.Write(std::string(5000, 'n'));
            EXPECT_FALSE(save.Commit()) << NameOf(c.trouble);
            error = save.Error();
        }
        EXPECT_EQ(error, c.reason) << NameOf(c.trouble);
        EXPECT_EQ(ReadFileBytes("t/x.dat"), old) << NameOf(c.trouble);
        EXPECT_EQ(varko::test::TemporaryFiles("t"), 0) << NameOf(c.trouble);
    }
    // The disk has room again.
    ReplacingFile save("t/x.dat");
    save.Write("new");
    ASSERT_TRUE(save.Commit()) << save.Error();
    EXPECT_EQ(ReadFileBytes("t/x.dat"), "new");
}

// A user who may not write the file is refused though the folder is his:
// a rename would replace it. Needs the superuser to become another user.
TEST(ReplacingFileDeathTest, AFileOfAnotherUserIsNotReplacedInOnesOwnFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to drop to another user";
    const std::string folder = varko::test::WorkDir() + "/other";
    fs::create_directories(folder);
    Put(folder + "/x.dat", "root's");
    ::chmod(folder.c_str(), 0777);
    ::chmod((folder + "/x.dat").c_str(), 0644);
    ::chmod(varko::test::WorkDir().c_str(), 0711);
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(3);
            ReplacingFile save(folder + "/x.dat");
            save.Write("nobody's");
            if (save.Commit()) std::_Exit(1);
            std::_Exit(save.Error().find("только для чтения") == std::string::npos ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(varko::test::WorkDir().c_str(), 0700);
    EXPECT_EQ(ReadFileBytes(folder + "/x.dat"), "root's");
    EXPECT_EQ(varko::test::TemporaryFiles(folder), 0);
}

// The temporary a save of the file (a CP1251 name) leaves when killed midway:
// its name as the system has it.
std::string KilledSaveLeftover(const std::string& folder, const std::string& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        ReplacingFile save(folder + "/" + file);
        save.Write(std::string(10000, 'h'));
        std::fflush(save.Stream());
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) return {};
    const std::string mark = "-" + std::to_string(child) + "-";
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".~") != std::string::npos && name.find(mark) != std::string::npos) return name;
    }
    return {};
}

void Save(const std::string& path, const std::string& text) {
    ReplacingFile save(path);
    save.Write(text);
    ASSERT_TRUE(save.Commit()) << save.Error();
}

// A save killed midway leaves "x.dat.~HOST-PID-N"; the next save of x.dat
// removes it, not the temporaries of running processes, of other files or of
// other computers' saves into the same folder (whose process numbers mean
// nothing here).
TEST(ReplacingFile, TheNextSaveRemovesTheTemporaryOfASaveKilledMidway) {
    fs::create_directories("k");
    Put("k/x.dat", "old");
    const std::string left = KilledSaveLeftover("k", "x.dat");
    ASSERT_EQ(left.rfind("x.dat.~", 0), 0u) << left;
    // "x.dat.~" HOST "-" PID "-" N
    const std::string host = left.substr(7, left.rfind('-', left.rfind('-') - 1) - 7);
    const std::string deadPid = left.substr(7 + host.size() + 1, left.rfind('-') - 8 - host.size());
    ASSERT_FALSE(host.empty());
    const std::string running = "k/x.dat.~" + host + "-" + std::to_string(::getppid()) + "-7";
    const std::string other = "k/y.dat.~" + host + "-" + deadPid + "-0";
    const std::string otherComputer = "k/x.dat.~" + host + "x-" + deadPid + "-0";
    const std::string oldScheme = "k/x.dat.~" + deadPid + "-0";
    const std::string notOurs = "k/x.dat.~tmp";
    const std::vector<std::string> kept = {running, otherComputer, oldScheme, notOurs};
    for (const std::string& name : kept) Put(name, "t");
    Put(other, "t");
    Save("k/x.dat", "new");
    EXPECT_EQ(ReadFileBytes("k/x.dat"), "new");
    EXPECT_FALSE(fs::exists("k/" + left));
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::exists(other));
    // The folder was listed once: y.dat's leftover, noted then, goes at its
    // own next save.
    Save("k/y.dat", "y");
    EXPECT_FALSE(fs::exists(other));
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
}

// Names of 250 bytes (125 Cyrillic letters in UTF-8) are legal: the
// temporary's name is cut to fit, on a whole letter, and a killed save's
// leftover of such a name goes at that file's next save.
TEST(ReplacingFile, ALongNameIsSavedAndItsCutTemporaryFoundAgain) {
    fs::create_directories("long");
    std::string stem;
    for (int i = 0; i < 123; ++i) stem += "я";  // 246 bytes in UTF-8
    const std::string name = stem + ".dat";
    ASSERT_EQ(platform::ToOsPath(name).size(), 250u);
    const std::string path = "long/" + name;
    // Killed before this process lists the folder, at its first save there.
    const std::string left = KilledSaveLeftover("long", name);
    ASSERT_FALSE(left.empty());
    EXPECT_LE(left.size(), 255u);
    EXPECT_LT(left.find(".~"), 250u);
    EXPECT_EQ(platform::ToOsPath(name).rfind(left.substr(0, left.find(".~")), 0), 0u) << "a whole letter is cut";
    EXPECT_TRUE(platform::Cp1251ToUtf8(platform::Utf8ToCp1251(left)) == left) << "valid UTF-8";
    Save(path, "second");
    EXPECT_FALSE(fs::exists("long/" + left));
    EXPECT_EQ(ReadFileBytes(platform::ToOsPath(path)), "second");
    EXPECT_EQ(varko::test::TemporaryFiles("long"), 0);
}

// Under a file-size limit the write fails instead of the process ending, once
// the program's own start-up call has been made.
TEST(ReplacingFileDeathTest, AFileSizeLimitFailsTheSaveOnceTheSignalIsIgnored) {
    fs::create_directories("z");
    Put("z/x.dat", "old");
    auto save = [](bool ignore) {
        std::signal(SIGXFSZ, SIG_DFL);
        if (ignore) platform::IgnoreFileSizeSignal();
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ReplacingFile file("z/x.dat");
        file.Write(std::string(100000, 'n'));
        std::_Exit(file.Commit() ? 1 : 0);
    };
    EXPECT_EXIT(save(false), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EXIT(save(true), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes("z/x.dat"), "old");
    // The killed save's temporary went with the next save.
    EXPECT_EQ(varko::test::TemporaryFiles("z"), 0);
}

}  // namespace
