// Saves that never lose a user's file, and the binary sample file's reader
// refusing what the text and XML readers refuse.

#include "samples/Sample.h"
#include "samples/SampleFileFormat.h"
#include "samples/SampleFiles.h"
#include "tests/samples/SampleFormsTestUtil.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

using namespace sampletest;

namespace {

namespace fs = std::filesystem;

// 1000 records (i, i + 0.5) of weight 1, saved as a binary file.
std::string ThousandRecords(const std::string& name) {
    std::vector<Observation> records;
    for (int i = 0; i < 1000; ++i) records.emplace_back(i + 1, i, i + 0.5, 1);
    Sample s(HeaderOfType(SampleType::Segment, "Тысяча"), records);
    EXPECT_TRUE(SaveSampleFile(s, name, 1, 0, 0));
    return varko::test::ReadFileBytes(name);
}

// A sample on disk saved over its own store under any spelling of the name
// would read its records from the file it is emptying: refused by identity.
TEST(SampleSave, ASampleOnDiskIsNeverSavedOverItsOwnStore) {
    fs::create_directories("d/e");
    const std::string bytes = ThousandRecords("d/x.obs");
    fs::create_symlink("x.obs", "d/link.obs");
    LogConfig log;
    Sample s("d/x.obs", false, &log);
    ASSERT_TRUE(s.IsLoaded());
    ASSERT_FALSE(s.HasRecordsInMemory());
    for (const char* name : {"d/x.obs", "./d/x.obs", "d/./x.obs", "d/e/../x.obs", "d/link.obs"}) {
        const std::size_t from = LogText().size();
        EXPECT_FALSE(SaveSampleFile(s, name, 1, 0, 0)) << name;
        EXPECT_FALSE(SaveSampleFile(s, name, 2, 0, 0)) << name;  // a text save under the binary name
        EXPECT_EQ(LogCount("в нём хранится выборка", from), 2) << name;
        EXPECT_EQ(varko::test::ReadFileBytes("d/x.obs"), bytes) << name;
    }
    // Elsewhere it saves, and what it writes is the same sample.
    ASSERT_TRUE(SaveSampleFile(s, "d/copy.obs", 1, 0, 0));
    EXPECT_EQ(varko::test::ReadFileBytes("d/copy.obs"), bytes);
    // Records in memory may replace the file they came from.
    Sample held("d/link.obs", true);
    ASSERT_TRUE(held.HasRecordsInMemory());
    EXPECT_TRUE(SaveSampleFile(held, "./d/x.obs", 1, 0, 0));
    EXPECT_EQ(varko::test::ReadFileBytes("d/x.obs"), bytes);
}

// Each case damages one field of a valid file of three segments.
TEST(SampleSave, TheBinaryReaderRefusesWhatTheTextReaderRefuses) {
    std::vector<Observation> records{{1, 0, 1, 2}, {2, 1, 3, 1}, {3, 2, 2, 4}};
    Sample good(HeaderOfType(SampleType::Segment), records);
    ASSERT_TRUE(SaveSampleFile(good, "good.obs", 1, 0, 0));
    const std::string bytes = varko::test::ReadFileBytes("good.obs");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::int64_t big = std::int64_t{1} << 53;
    struct Case {
        const char* what;
        std::int64_t offset;  // into the file
        double real;          // written when weight is 0
        std::int64_t weight;
        const char* message;  // in the log line; null: the file is read
    };
    const auto field = [](int record, int at) { return samplefile::RecordOffset(record) + at; };
    const Case cases[] = {
        {"NaN left", field(1, 8), nan, 0, "граница не является конечным числом (наблюдение 2)"},
        {"NaN right", field(0, 16), nan, 0, "граница не является конечным числом (наблюдение 1)"},
        {"+inf right", field(2, 16), inf, 0, "граница не является конечным числом (наблюдение 3)"},
        {"-inf left", field(0, 8), -inf, 0, "граница не является конечным числом"},
        {"left above right", field(1, 8), 3.5, 0, "левая граница интервала больше правой (наблюдение 2)"},
        {"negative weight", field(2, 24), 0, -7400000000000000000, "неверный вес наблюдения (наблюдение 3)"},
        {"weight past the bound", field(0, 24), 0, big + 1, "неверный вес наблюдения (наблюдение 1)"},
        {"NaN error", 160, nan, 0, "погрешность в заголовке"},
        {"negative error", 168, -1, 0, "погрешность в заголовке"},
        {"1e100 bounds are open ends", field(0, 8), -1e100, 0, nullptr},
        {"weight 0 of an empty record", field(1, 24), 0, -1, nullptr},
        {"weight at the bound", field(2, 24), 0, big, nullptr},
    };
    for (const Case& c : cases) {
        std::string damaged = bytes;
        if (c.weight == 0) {
            std::memcpy(&damaged[static_cast<std::size_t>(c.offset)], &c.real, 8);
        } else {
            const std::int64_t w = c.weight == -1 ? 0 : c.weight;
            std::memcpy(&damaged[static_cast<std::size_t>(c.offset)], &w, 8);
        }
        WriteFile("damaged.obs", damaged);
        for (const bool inMemory : {true, false}) {
            LogConfig log;
            const std::size_t from = LogText().size();
            Sample s("damaged.obs", inMemory, &log);
            if (c.message == nullptr) {
                EXPECT_TRUE(s.IsLoaded()) << c.what;
                continue;
            }
            EXPECT_FALSE(s.IsLoaded()) << c.what;
            EXPECT_EQ(LogCount("Ошибка в файле damaged.obs: ", from), 1) << c.what;
            EXPECT_EQ(LogCount(c.message, from), 1) << c.what;
        }
    }
    // The text and XML readers hold weights to the same bound.
    WriteFile("big.dat", "Большая\r\n3 2\r\n 9007199254740993 1\r\n 0.5\r\n");
    EXPECT_FALSE(Sample("big.dat", true).IsLoaded());
    WriteFile("big.dat", "Большая\r\n3 2\r\n 9007199254740992 1\r\n 0.5\r\n");
    EXPECT_TRUE(Sample("big.dat", true).IsLoaded());
}

// Inputs the fuzz entries found: files a reader took but whose sample could
// not be saved and read back.
TEST(SampleSave, ReadersRefuseWhatNoSaveCouldWriteBack) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"equal grouping bounds", "G\n3 3\n 5 2 8\n 1 1\n", "границы интервалов не возрастают"},
        {"descending grouping bounds", "G\n2 3 1\n 5 2 8\n 2 1\n 4\n", "границы интервалов не возрастают"},
        {"an error widening past the largest number", "G\n11 2 0 1e300\n 1 1\n 1e99\n",
         "граница с погрешностью вне допустимых границ"},
        {"an error widening past the open ends", "G\n11 3 6.2e124 1\n 20 0 50\n 0 3\n",
         "граница с погрешностью вне допустимых границ"},
        {"a boundary at the open end", "G\n3 2\n 3 4\n 1e100\n", "граница с погрешностью вне допустимых границ"},
        {"a right censoring point at the open end", "C\n8 0\n 3000425 1e100\n", "точка цензурирования вне допустимых границ"},
        {"a left censoring point at the open end", "C\n4 0\n 5 -1e100\n", "точка цензурирования вне допустимых границ"},
        {"a random censoring point at the open end", "C\n12 1 0\n 1e100\n", "точка цензурирования вне допустимых границ"},
        {"an interval past the largest number", "I\n1 1 1e308 0\n 1e308\n", "значение с погрешностью вне допустимых границ"},
        {"an interval past the open ends", "I\n1 2 0.5 1e150\n 1\n 2\n", "значение с погрешностью вне допустимых границ"},
    };
    for (const Case& c : cases) {
        WriteFile("found.dat", c.text);
        LogConfig log;
        const std::size_t from = LogText().size();
        EXPECT_FALSE(Sample("found.dat", true, &log).IsLoaded()) << c.what;
        EXPECT_EQ(LogCount(c.message, from), 1) << c.what;
    }
    TiXmlDocument document;
    document.Parse("<item><value><title>G</title><type>3</type><volume_k>3</volume_k><n_i>5</n_i><n_i>2</n_i>"
                   "<n_i>8</n_i><x_i>1</x_i><x_i>1</x_i></value></item>",
                   nullptr, TIXML_ENCODING_LEGACY);
    XmlSample xml(document.FirstChildElement("item"));
    EXPECT_EQ(xml.result, 3);
    TiXmlDocument open;
    open.Parse("<item><value><title>P</title><type>3</type><volume_k>2</volume_k><n_i>3</n_i><n_i>4</n_i>"
               "<x_i>1e100</x_i></value></item>",
               nullptr, TIXML_ENCODING_LEGACY);
    const std::size_t from = LogText().size();
    LogConfig xmlLog;
    EXPECT_EQ(XmlSample(open.FirstChildElement("item"), &xmlLog).result, 3);
    EXPECT_EQ(LogCount("граница с погрешностью вне допустимых границ", from), 1);
    TiXmlDocument censored;
    censored.Parse("<item><value><title>P</title><type>8</type><volume_n>0</volume_n><n_i>3000425</n_i>"
                   "<x_i>1e100</x_i></value></item>",
                   nullptr, TIXML_ENCODING_LEGACY);
    EXPECT_EQ(XmlSample(censored.FirstChildElement("item"), &xmlLog).result, 3);
    EXPECT_EQ(LogCount("точка цензурирования вне допустимых границ", from), 1);

    // A title that is empty (a first line starting with a zero byte) or
    // holds a line break is saved as one line that reads back.
    static const char nul[] = "\0title\n0 2\n1 2\n";
    WriteFile("nul.dat", std::string(nul, sizeof nul - 1));
    Sample untitled("nul.dat", true);
    ASSERT_TRUE(untitled.IsLoaded());
    EXPECT_EQ(untitled.Header().Title(), "");
    ASSERT_TRUE(SaveSampleFile(untitled, "untitled.dat", 0, 0, 0));
    EXPECT_TRUE(Sample("untitled.dat", true).IsLoaded());
    Sample broken(HeaderOfType(SampleType::Exact, "two\r\nlines"), ExactRecords({1, 2}));
    ASSERT_TRUE(SaveSampleFile(broken, "broken.dat", 0, 0, 0));
    Sample back("broken.dat", true);
    ASSERT_TRUE(back.IsLoaded());
    EXPECT_EQ(back.Header().Title(), "two  lines");
    EXPECT_EQ(back.Count(), 2);
}

// One weight of 2^53 would list one line per unit in a text save.
TEST(SampleSave, ATextSaveThatWouldFillTheDiskIsRefused) {
    LogConfig log;
    Sample heavy(HeaderOfType(SampleType::Exact), ExactRecords({1.5, 2}, {std::int64_t{1} << 53, 1}), "", true, &log);
    ASSERT_TRUE(heavy.IsLoaded());
    WriteFile("heavy.dat", "old");
    const std::size_t from = LogText().size();
    EXPECT_FALSE(SaveSampleFile(heavy, "heavy.dat", 0, 0, 0));
    EXPECT_EQ(LogCount("9007199254740993 строк, больше 100000000", from), 1);
    EXPECT_EQ(varko::test::ReadFileBytes("heavy.dat"), "old");
    // Without a listing, and in binary, it saves.
    EXPECT_TRUE(SaveSampleFile(heavy, "heavy.dat", 0, 0, 7));
    EXPECT_TRUE(SaveSampleFile(heavy, "heavy.obs", 1, 0, 0));
    Sample back("heavy.obs", true);
    ASSERT_TRUE(back.IsLoaded());
    EXPECT_EQ(back.xs(0), std::int64_t{1} << 53);

    // A grouped sample writes its frequencies, whatever they are.
    const double boundaries[] = {1};
    const double frequencies[] = {9e15, 3};
    Sample grouped(boundaries, frequencies, 2);
    EXPECT_EQ(SampleTextLines(grouped, 0), 0);
    EXPECT_TRUE(SaveSampleFile(grouped, "grouped.dat", 0, 0, 0));
}

// A full disk in a child process: the old file stays and the save says so.
TEST(SampleSaveDeathTest, AFailedSaveKeepsTheOldFile) {
    WriteFile("kept.dat", "Старая\r\n0 1\r\n5\r\n");
    WriteFile("kept.obs", "old binary");
    std::vector<double> values(5000);
    for (int i = 0; i < 5000; ++i) values[static_cast<std::size_t>(i)] = i * 0.25;
    LogConfig log;
    Sample s(HeaderOfType(SampleType::Exact), ExactRecords(values), "", true, &log);
    auto save = [&](int binary) {
        varko::test::LimitFileSize(4096);
        std::_Exit(SaveSampleFile(s, "kept.dat", binary, 0, 0) ? 1 : 0);
    };
    EXPECT_EXIT(save(0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(save(1), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(varko::test::ReadFileBytes("kept.dat"), "Старая\r\n0 1\r\n5\r\n");
    EXPECT_EQ(varko::test::ReadFileBytes("kept.obs"), "old binary");
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(".")) entries += entry.path().string().find(".~") != std::string::npos;
    EXPECT_EQ(entries, 0);

    // The reason reaches the log.
    const std::size_t from = LogText().size();
    EXPECT_FALSE(SaveSampleFile(s, "missing/x.dat", 0, 0, 0));
    EXPECT_EQ(LogCount("Не могу создать временный файл для missing/x.dat", from), 1);
}

}  // namespace
