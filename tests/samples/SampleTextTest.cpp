// The sample text file ".dat": reading every type, the failures of malformed
// files, the written form and the round trip of every type.

#include "samples/Sample.h"
#include "samples/SampleFileFormat.h"
#include "samples/SampleFiles.h"
#include "tests/samples/SampleFormsTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace sampletest;

namespace {

// Reads sample text files and writes them back, checking both directions against records listed in
// the cases. A text is put on disk, read, and judged by its result code first, since the records
// are compared only when that is 0. Written files are compared as whole byte strings, or read back
// and compared with the sample they came from. Several tests reuse one file name from round to
// round, so they overwrite or remove what an earlier round left. The last test feeds valid files
// with random damage to the reader.
constexpr double inf = 1e100;

void ExpectRecords(const Sample& s, const std::vector<Observation>& expected, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the test that called it. It is here because the
    // loop indexes the expected records by the sample's count.
    ASSERT_EQ(s.Count(), static_cast<int>(expected.size())) << what;
    for (int i = 0; i < s.Count(); ++i) {
        const Observation r = s.xi(i);
        EXPECT_EQ(r.order, expected[i].order) << what << " record " << i;
        EXPECT_EQ(r.left, expected[i].left) << what << " record " << i;
        EXPECT_EQ(r.right, expected[i].right) << what << " record " << i;
        EXPECT_EQ(r.weight, expected[i].weight) << what << " record " << i;
    }
}

TEST(SampleText, ReadsEachLayout) {
    struct Case {
        const char* text;
        std::vector<Observation> records;
        std::int64_t volume;
        double lower, upper;
    };
    // In type 1 each value widens by the absolute error plus the relative one times its size: 10
    // with 0.5 and 0.1 becomes 8.5 to 11.5. In type 11 the boundary -10 widens by 1 to -11 and -9,
    // which end the first record and start the second. In type 6 the line "1 2 0 10" reads as one
    // value up to 0 and two from 10 on, so with the exact 5 and 7 the volume is 5.
    const Case cases[] = {
        // missing values of type 0 (2e100 and below -2e100) are dropped
        {"T\n0 4\n1.5 2e100 3 -5e100\n", {{1, 1.5, 1.5, 1}, {2, 3, 3, 1}}, 2, 1.5, 3},
        {"T\n3 3\n5 6 7\n1 2\n", {{0, -inf, 1, 5}, {1, 1, 2, 6}, {2, 2, inf, 7}}, 18, 1, 2},
        {"T\n1 2 0.5 0.1\n10 -10\n", {{1, 8.5, 11.5, 1}, {2, -11.5, -8.5, 1}}, 2, -8.5, 8.5},
        // the open ends of type 11 stay open under the errors
        {"T\n11 2 0 0.1\n4 6\n-10\n", {{0, -inf, -11, 4}, {1, -9, inf, 6}}, 10, -11, -9},
        {"T\n6 2\n1 2 0 10\n5 7\n", {{0, -inf, 0, 1}, {0, 10, inf, 2}, {3, 5, 5, 1}, {4, 7, 7, 1}}, 5, 0, 10},
        {"T\n12 2 1\n4 2\n3\n", {{1, 4, inf, 1}, {2, 2, inf, 1}, {3, 3, 3, 1}}, 3, 2, 4},
        {"T\n10 2\n1 2\n-3 -3\n", {{1, 1, 2, 1}, {2, -3, -3, 1}}, 2, -3, 1},
        {"T\n2 2 1\n3 4\n0\n+1e1\n", {{0, -inf, 0, 3}, {1, 0, inf, 4}, {3, 10, 10, 1}}, 8, 0, 10},
    };
    for (const Case& c : cases) {
        for (const bool windows : {false, true}) {
            std::string text = c.text;
            // Turns each line end into a carriage return and line feed. The search goes on at at +
            // 2, past both characters; from at + 1 it would find the same line feed again without
            // end.
            if (windows)
                for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                    text.insert(at, "\r");
            WriteFile("case.dat", text);
            TextSample s("case.dat");
            ASSERT_EQ(s.result, 0) << c.text;
            EXPECT_TRUE(s.IsLoaded());
            EXPECT_EQ(s.Header().Title(), "T") << c.text;
            ExpectRecords(s, c.records, c.text);
            EXPECT_EQ(s.Volume(), c.volume) << c.text;
            EXPECT_EQ(s.Header().lower, c.lower) << c.text;
            EXPECT_EQ(s.Header().upper, c.upper) << c.text;
        }
    }
}

TEST(SampleText, ReportsDroppedValuesAndKeepsTitleBlanks) {
    LogConfig log;
    const std::size_t from = LogText().size();
    WriteFile("drop.dat", "  Опыт 1\r\n0 4\r\n1.5 2e100 3 -5e100\r\n");
    TextSample s("drop.dat", true, &log);
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(s.Header().Title(), "  Опыт 1");
    // Both 2e100 and -5e100 count as missing, hence 2 of the 4 values.
    EXPECT_EQ(LogCount("В выборке содержалось          2 значений равных 2e100", from), 1);
}

TEST(SampleText, ReadsIntoTheStoreWhenAsked) {
    WriteFile("disk.dat", "T\n3 3\n5 6 7\n1 2\n");
    TextSample s("disk.dat", false);
    ASSERT_EQ(s.result, 0);
    EXPECT_FALSE(s.HasRecordsInMemory());
    // The store's header already holds the volume 5 + 6 + 7 = 18 while the sample is still open.
    const std::string bytes = varko::test::ReadFileBytes(s.StoreFileName());
    ASSERT_EQ(bytes.size(), 176u + 3 * 32u);
    SampleHeader h;
    samplefile::DecodeHeader(reinterpret_cast<const unsigned char*>(bytes.data()), h);
    EXPECT_EQ(h.volume, 18);
    EXPECT_EQ(s.xb(1), 2);
}

TEST(SampleText, MalformedFilesFailCleanly) {
    struct Case {
        const char* text;  // null: no file at all
        // In these cases 1 stands for a missing file or an absent title, 2 for a type that is
        // unreadable or outside 0 to 12, and 3 for trouble in anything after the type.
        int result;
    };
    const Case cases[] = {
        {nullptr, 1},
        {"", 1},
        {"\n0 1 5\n", 1},
        {"\r\n0 1 5\n", 1},
        {"T\n13 1 5\n", 2},
        {"T\n-1 1 5\n", 2},
        {"T\n", 2},
        {"T\nx 1 5\n", 2},
        {"T\n3.0 1 5\n", 2},
        {"T\n0 -1\n", 3},
        {"T\n0 0\n", 3},
        {"T\n0\n", 3},
        {"T\n10 1\n3 2\n", 3},
        {"T\n0 5\n1 2 3\n", 3},                    // truncated
        {"T\n0 2000000000\n1 2\n", 3},             // a lying count
        {"T\n1 2 0.5 1e150\n1 2\n", 3},            // errors past the open ends
        {"T\n0 99999999999\n1\n", 3},              // beyond 32 bits
        {"T\n12 2000000000 2000000000\n1\n", 3},
        {"T\n0 2\n1 abc\n", 3},                    // garbage numbers
        {"T\n0 2\n1 1,5\n", 3},
        {"T\n0 1\nnan\n", 3},
        {"T\n0 1\n1e400\n", 3},
        {"T\n1 1 -0.5 0\n3\n", 3},                 // negative error
        {"T\n3 2\n-1 4\n0\n", 3},                  // negative frequency
        {"T\n3 2\n9223372036854775807 1\n0\n", 3}, // volume beyond 64 bits
        {"T\n2 0 1\n5\n", 3},                      // a grouped sample without groups
        {"T\n4 1\n2 x\n5\n", 3},
        {"T\n4 1\n2\n", 3},                        // censoring part cut off
        {"T\n6 1\n1 2 0\n", 3},
        {"T\n12 2 0\n1\n", 3},
        {"T\n10 2\n1 2 3\n", 3},                   // half a pair
        {"T\n3 3\n5 6 7\n1\n", 3},                 // a boundary missing
    };
    for (const Case& c : cases) {
        // A text left from an earlier run would spoil the case without a file, and a store left
        // from an earlier case would upset the check at the end.
        std::filesystem::remove("bad.dat");
        std::filesystem::remove("bad.obs");
        if (c.text != nullptr) WriteFile("bad.dat", c.text);
        for (const bool inMemory : {true, false}) {
            TextSample s("bad.dat", inMemory);
            EXPECT_EQ(s.result, c.result) << (c.text ? c.text : "(no file)");
            EXPECT_FALSE(s.IsLoaded());
        }
        // a count that the data do not bear out makes no store
        if (c.result < 3 || std::string(c.text).find("000000") != std::string::npos) {
            // Checked for results 1 and 2 and for counts such as 2000000000, which far exceed the
            // numbers given. The case without a file has result 1, so the condition is settled
            // before a string is built from its null text.
            EXPECT_FALSE(std::filesystem::exists("bad.obs")) << (c.text ? c.text : "(no file)");
        }
    }
}

TEST(SampleText, WrittenForms) {
    const std::string e1 = "1.0000000000000000e+00\r\n", e2 = "2.0000000000000000e+00\r\n";
    // A weight is written as that many repeats: 2 with weight 3 and 1 with weight 1 give the count
    // 4 and four value lines.
    Sample exact(HeaderOfType(SampleType::Exact, "T"), ExactRecords({2, 1}, {3, 1}), "exact.dat");
    // The names asc.txt and plain both end up with .dat. The last argument picks the form: 0 keeps
    // the title as it is, 1 and 2 wrap it and sort the values up or down, and 7 leaves only the
    // line with type and count. The argument before it sorts upwards without touching the title.
    exact.SaveToFile("asc.txt", 0, 0, 1);
    EXPECT_EQ(varko::test::ReadFileBytes("asc.dat"),
              "Выборка  \"T\",  упорядоченная по возрастанию\r\n0 4\r\n" + e1 + e2 + e2 + e2);
    exact.SaveToFile("plain", 0, 0, 0);
    EXPECT_EQ(varko::test::ReadFileBytes("plain.dat"), "T\r\n0 4\r\n" + e2 + e2 + e2 + e1);
    exact.SaveToFile("sorted", 0, 1, 0);
    EXPECT_EQ(varko::test::ReadFileBytes("sorted.dat"), "T\r\n0 4\r\n" + e1 + e2 + e2 + e2);
    exact.SaveToFile("desc", 0, 0, 2);
    EXPECT_EQ(varko::test::ReadFileBytes("desc.dat"),
              "Выборка  \"T\",  упорядоченная по убыванию\r\n0 4\r\n" + e2 + e2 + e2 + e1);
    exact.SaveToFile("bare", 0, 0, 7);
    EXPECT_EQ(varko::test::ReadFileBytes("bare.dat"), "0 4\r\n");

    Sample half(HeaderOfType(SampleType::Exact, "H"), ExactRecords({0.5}), "half.dat");
    half.Save(0, 0);
    EXPECT_EQ(varko::test::ReadFileBytes("half.dat"), "H\r\n0 1\r\n5.0000000000000000e-01\r\n");

    const std::vector<Observation> groups{{0, -inf, 1, 5}, {1, 1, 2, 6}, {2, 2, inf, 7}};
    Sample grouped(HeaderOfType(SampleType::Grouped, "G"), groups, "g.dat");
    grouped.Save(0, 0);
    // The first 22 characters of e1 and e2 are the number without its line end, since the
    // boundaries share one line.
    EXPECT_EQ(varko::test::ReadFileBytes("g.dat"), "G\r\n3 3\r\n 5 6 7\r\n " + e1.substr(0, 22) + " " +
                                                       e2.substr(0, 22) + "\r\n");

    // binary flag 1: the binary sample file beside it
    grouped.Save(1, 0);
    const std::string bytes = varko::test::ReadFileBytes("g.obs");
    ASSERT_EQ(bytes.size(), 176u + 3 * 32u);
    Observation r;
    samplefile::DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + 176 + 32, r);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.weight, 6);
}

TEST(SampleText, EveryTypeReadsBackWhatWasWritten) {
    for (const TypeFixture& f : EveryTypeFixtures()) {
        const std::string what = "type " + std::to_string(f.type);
        Sample original(FixtureHeader(f), f.records, "orig.dat");
        ASSERT_TRUE(original.IsLoaded()) << what;
        // Modes 1 and 2 also alter the title and sort the values, so for them only the type,
        // volume and errors are compared.
        for (const int titleMode : {0, 1, 2}) {
            original.SaveToFile("trip.dat", 0, 0, titleMode);
            TextSample back("trip.dat");
            ASSERT_EQ(back.result, 0) << what << "\n" << varko::test::ReadFileBytes("trip.dat");
            EXPECT_EQ(back.Type(), f.type) << what;
            EXPECT_EQ(back.Volume(), original.Volume()) << what;
            EXPECT_EQ(back.Header().abs_err, f.absErr) << what;
            EXPECT_EQ(back.Header().rel_err, f.relErr) << what;
            if (titleMode != 0) continue;  // the listings reorder the values
            EXPECT_EQ(back.Header().Title(), "Выборка №1");
            ExpectRecords(back, f.records, what);
        }
    }
}

// The reader takes no count of 0 (see the malformed files), so a sample
// whose text would announce nothing to read is refused whole and the old
// file stays; its binary form keeps it. A censored sample always names its
// point: one of volume 0 has a text form and reads back.
TEST(SampleText, ASampleWithNothingToCountHasNoTextForm) {
    struct Case {
        const char* what;
        std::int32_t type;
        std::vector<Observation> records;
    };
    // What these have in common is a count of 0 in the text: an exact sample writes points alone,
    // so its interval from 1 to 2 adds nothing, and for a grouped type the number of groups
    // decides, even with two exact values beside it.
    const Case cases[] = {
        {"exact, no records", SampleType::Exact, {}},
        {"exact, weights 0", SampleType::Exact, ExactRecords({1, 2}, {0, 0})},
        {"exact, only an interval", SampleType::Exact, {{1, 1, 2, 1}}},
        {"measured, only a censored record", SampleType::Interval, {{1, -inf, 2, 1}}},
        {"segments of weight 0", SampleType::Segment, {{1, 1, 2, 0}}},
        {"randomly censored, no records", SampleType::Cens_random_right, {}},
        {"grouped, no groups", SampleType::Grouped, {}},
        {"grouped with errors, no groups", SampleType::Groupx, {}},
        {"grouped with values, no groups", SampleType::Party, ExactRecords({1, 2})},
    };
    for (const Case& c : cases) {
        LogConfig log;
        Sample s(HeaderOfType(c.type, "Пустая"), c.records, "", true, &log);
        ASSERT_TRUE(s.IsLoaded()) << c.what;
        // Recognisable old content, so that a refused save which had already opened the file for
        // writing would be noticed.
        WriteFile("empty.dat", "old");
        const std::size_t from = LogText().size();
        EXPECT_FALSE(SaveSampleFile(s, "empty.dat", 0, 0, 0)) << c.what;
        EXPECT_EQ(LogCount("Выборка не записана в файл empty.dat: в ней нет наблюдений", from), 1) << c.what;
        EXPECT_EQ(varko::test::ReadFileBytes("empty.dat"), "old") << c.what;
        ASSERT_TRUE(SaveSampleFile(s, "empty.obs", 1, 0, 0)) << c.what;
        Sample binary("empty.obs", true);
        ASSERT_TRUE(binary.IsLoaded()) << c.what;
        EXPECT_EQ(binary.Count(), s.Count()) << c.what;
        EXPECT_EQ(binary.Volume(), s.Volume()) << c.what;
    }

    SampleHeader header = HeaderOfType(SampleType::Cens_I_left, "Пустая");
    // Gives the sample its censoring point: with no records, 3 can only come from the header, and
    // it reads back as the right end of a record with weight 0.
    header.lower = header.upper = 3;
    Sample censored(header, std::vector<Observation>{}, "");
    ASSERT_TRUE(SaveSampleFile(censored, "censored.dat", 0, 0, 0));
    TextSample back("censored.dat");
    ASSERT_EQ(back.result, 0) << varko::test::ReadFileBytes("censored.dat");
    EXPECT_EQ(back.Header().Title(), "Пустая");
    EXPECT_EQ(back.Type(), SampleType::Cens_I_left);
    EXPECT_EQ(back.Volume(), 0);
    ExpectRecords(back, {{0, -inf, 3, 0}}, "censored, volume 0");
}

// Errors of type 11 so large that two boundaries widen to one number: the
// boundaries taken back off would not grow, so the text save is refused, the
// old file stays and the binary form keeps the sample. Errors of a sound
// size give the boundaries back.
TEST(SampleText, BoundariesTheErrorsSwallowAreNotWritten) {
    LogConfig log;
    // Near 1e25 neighbouring doubles lie about 2e9 apart, so 22 - 1e25 and 26 - 1e25 both round to
    // -1e25.
    WriteFile("swallowed.dat", "T\n11 3 1e25 0\n5 6 7\n22 26\n");
    Sample read("swallowed.dat", true, &log);
    ASSERT_TRUE(read.IsLoaded());
    ASSERT_EQ(read.xb(0), read.xb(1));
    WriteFile("swallowed2.dat", "old");
    const std::size_t from = LogText().size();
    EXPECT_FALSE(SaveSampleFile(read, "swallowed2.dat", 0, 0, 0));
    EXPECT_EQ(LogCount("Выборка не записана в файл swallowed2.dat: границы интервалов не возрастают", from), 1);
    EXPECT_EQ(varko::test::ReadFileBytes("swallowed2.dat"), "old");
    ASSERT_TRUE(SaveSampleFile(read, "swallowed2.obs", 1, 0, 0));
    EXPECT_TRUE(Sample("swallowed2.obs", true).IsLoaded());

    // With 0.5 and 0.01 the boundary 22 widens by 0.5 + 0.22 to 21.28 and 22.72, and 26 by 0.76 to
    // 25.24 and 26.76, so they stay apart.
    WriteFile("kept.dat", "T\n11 3 0.5 0.01\n5 6 7\n22 26\n");
    Sample sound("kept.dat", true, &log);
    ASSERT_TRUE(sound.IsLoaded());
    ASSERT_TRUE(SaveSampleFile(sound, "kept2.dat", 0, 0, 0));
    TextSample back("kept2.dat");
    ASSERT_EQ(back.result, 0) << varko::test::ReadFileBytes("kept2.dat");
    for (int i = 0; i < 3; ++i) {
        // Taking the errors off and putting them on again rounds, so equality is asked only to
        // within 4 units in the last place.
        EXPECT_DOUBLE_EQ(back.xa(i), sound.xa(i)) << i;
        EXPECT_DOUBLE_EQ(back.xb(i), sound.xb(i)) << i;
    }
}

// Valid files with random damage: every read ends with a result, never a
// crash or a sanitizer report, and a sample read has no more records than
// the file has numbers.
TEST(SampleText, DamagedFilesNeverCrash) {
    std::vector<std::string> valid;
    for (const TypeFixture& f : EveryTypeFixtures()) {
        Sample s(FixtureHeader(f), f.records, "orig.dat");
        s.SaveToFile("valid.dat", 0, 0, 0);
        valid.push_back(varko::test::ReadFileBytes("valid.dat"));
    }
    // A fixed seed, so a round that fails can be repeated on the next run.
    std::mt19937 random(20261216);
    const std::string alphabet = "0123456789-+.eE \r\n\t x9";
    for (int round = 0; round < 600; ++round) {
        std::string text = valid[random() % valid.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        // An edit can leave the text empty, and the position is taken modulo its length, so the
        // loop stops there.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
            case 0: text.erase(at, 1 + random() % 8); break;
            case 1: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            case 2: text[at] = alphabet[random() % alphabet.size()]; break;
            default: text.resize(at); break;
            }
        }
        WriteFile("damaged.dat", text);
        std::string store;
        {
            TextSample s("damaged.dat", round % 2 == 0);
            ASSERT_GE(s.result, 0);
            ASSERT_LE(s.result, 4);
            if (s.result == 0) {
                EXPECT_TRUE(s.IsLoaded());
                // A loose limit: the file has fewer numbers than characters, so a record count
                // taken unchecked from a damaged line would show here.
                EXPECT_LE(static_cast<std::size_t>(s.Count()), text.size());
            }
            // Asked for while the sample lives; the file is removed after the scope has closed it.
            // Stores left behind would not be overwritten, so the rounds would pile up numbered
            // files.
            store = s.StoreFileName();
        }
        if (!store.empty()) std::filesystem::remove(store);
    }
}

}  // namespace
