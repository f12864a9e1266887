// Where a sample keeps its records and sort indexes: memory, the store file
// ".obs" and the index file ".ord"; the sort indexes themselves.

#include "samples/Sample.h"
#include "samples/SampleFileFormat.h"
#include "tests/samples/SampleTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

using namespace sampletest;

namespace {

// Builds samples whose records lie in memory or in a store file and checks them from both sides:
// through the accessors, and by reading the files back with the samplefile decoders. Small helpers
// return one sort order as record numbers, write a raw file, and open an existing store. Log
// checks note the length of the log first and count only what comes after it. Tests that shrink
// the memory limit change a setting that outlives a sample, so they hold it in a guard that puts
// it back.
std::vector<int> Order(const Sample& s, int which) {
    std::vector<int> order;
    for (int i = 0; i < s.Count(); ++i)
        order.push_back(which == 0 ? s.IndexByXa(i) : which == 1 ? s.IndexByXb(i) : s.IndexByXc(i));
    return order;
}

void WriteBytes(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next call looks for it; binary mode keeps them unchanged.
    std::ofstream(name, std::ios::binary) << bytes;
}

// A sample on an existing binary sample file, its records left in the file:
// the shape of the loader of ".obs" files.
class StoredSample : public Sample {
public:
    // The steps depend on each other: the store must be open before its header can be read, and
    // the header gives the record count before the indexes are allocated. A store that does not
    // open (result 0) ends the construction early, and the sample stays not loaded.
    explicit StoredSample(const std::string& name) {
        SetFileName(name);
        if (OpenStore(name) == 0) return;
        ReadHeader();
        if (AllocateIndexes() == 1) Finish();
    }
};

TEST(SampleStorage, StoreFileIsHeaderAndRecordsAndReadsBack) {
    // The weight 2^35 does not fit 32 bits, so it shows that weights and the volume, 1 + 3 + 2^35,
    // are stored in wider numbers.
    const auto records = std::vector<Observation>{Observation(1, 2.5, 2.5, 1), Observation(2, -1e100, 4, 3),
                                                  Observation(3, 0, 1e100, 1LL << 35)};
    for (const char* name : {"run.dat", "run2"}) {
        Sample s(HeaderOfType(SampleType::Cens_I_two, "Заголовок"), records, name, false);
        ASSERT_TRUE(s.IsLoaded());
        EXPECT_FALSE(s.HasRecordsInMemory());
        const std::string store = std::string(name) == "run.dat" ? "run.obs" : "run2.obs";
        EXPECT_EQ(s.StoreFileName(), store);
        const std::string bytes = varko::test::ReadFileBytes(store);
        ASSERT_EQ(bytes.size(), 176u + 32u * records.size());
        SampleHeader h;
        samplefile::DecodeHeader(reinterpret_cast<const unsigned char*>(bytes.data()), h);
        EXPECT_EQ(h.Title(), "Заголовок");
        EXPECT_EQ(h.type, SampleType::Cens_I_two);
        EXPECT_EQ(h.count, 3);
        EXPECT_EQ(h.volume, 4 + (1LL << 35));
        for (int i = 0; i < 3; ++i) {
            Observation r;
            // Records follow the 176-byte header at 32 bytes each, so record 2 starts at 240.
            samplefile::DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + 176 + 32 * i, r);
            EXPECT_TRUE(Observation::SameBounds(r, records[i]));
            EXPECT_EQ(r.weight, records[i].weight);
            EXPECT_EQ(r.order, records[i].order);
            // and through the accessors, which read the file
            EXPECT_EQ(s.xa(i), records[i].left);
            EXPECT_EQ(s.xb(i), records[i].right);
            EXPECT_EQ(s.xs(i), records[i].weight);
            EXPECT_EQ(s.xm(i), records[i].order);
        }
    }
}

TEST(SampleStorage, EmptyStoreHoldsDefaultRecords) {
    Sample s(HeaderOfType(SampleType::Exact), std::vector<Observation>(4), "blank.dat", false);
    const std::string bytes = varko::test::ReadFileBytes("blank.obs");
    ASSERT_EQ(bytes.size(), 176u + 4 * 32u);
    // Starts with values unlike the defaults, so the checks below see what the decoder wrote.
    // Offset 96 is the fourth and last record.
    Observation r(5, 0, 0, 0);
    samplefile::DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + 176 + 96, r);
    EXPECT_EQ(r.order, 0);
    EXPECT_EQ(r.left, -1e100);
    EXPECT_EQ(r.right, 1e100);
    EXPECT_EQ(r.weight, 1);
}

TEST(SampleStorage, NewStoresNeverTruncateExistingFiles) {
    WriteBytes("data.obs", "someone else's file");
    const auto records = ExactRecords({3, 1, 2});
    // Both samples ask for the same name while data.obs is taken, so they get numbered names. Each
    // has a store of its own: the 9 written through b leaves the 3 in a.
    Sample a(HeaderOfType(SampleType::Exact), records, "data.dat", false);
    Sample b(HeaderOfType(SampleType::Exact), records, "data.dat", false);  // a clone's store
    EXPECT_EQ(varko::test::ReadFileBytes("data.obs"), "someone else's file");
    EXPECT_EQ(a.StoreFileName(), "data_1.obs");
    EXPECT_EQ(b.StoreFileName(), "data_2.obs");
    b.xa(0, 9);
    EXPECT_EQ(a.xa(0), 3);
    EXPECT_EQ(b.xa(0), 9);
}

TEST(SampleStorage, UserFileIsOnlyReadAndChangesGoToACopy) {
    {
        Sample maker(HeaderOfType(SampleType::Exact), ExactRecords({5, 5, 7}), "user.dat", false);
    }
    const std::string original = varko::test::ReadFileBytes("user.obs");
    ASSERT_EQ(original.size(), 176u + 3 * 32u);

    StoredSample s("user.obs");
    ASSERT_TRUE(s.IsLoaded());
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Volume(), 3);
    EXPECT_EQ(s.OrderedXa(2), 7);
    // The three records hold two distinct values. Merging keeps the total weight of the two
    // records of 5 at 2 and removes no record: the copy is as long as the original.
    EXPECT_EQ(s.MergeRepeated(), 2);  // rewrites weights
    EXPECT_EQ(varko::test::ReadFileBytes("user.obs"), original);
    EXPECT_EQ(s.StoreFileName(), "user_1.obs");
    EXPECT_EQ(s.xs(s.IndexByXa(0)) + s.xs(s.IndexByXa(1)), 2);
    EXPECT_EQ(varko::test::ReadFileBytes("user_1.obs").size(), original.size());
}

TEST(SampleStorage, ShortUserFileReadsWhatItHolds) {
    {
        Sample maker(HeaderOfType(SampleType::Exact), ExactRecords({4, 2, 9, 1, 7}), "short.dat", false);
    }
    std::filesystem::resize_file("short.obs", 176 + 32 * 3);  // the header still says 5
    LogConfig log;
    const std::size_t from = LogText().size();
    StoredSample s("short.obs");
    s.SetLogConfig(&log);
    ASSERT_TRUE(s.IsLoaded());
    // Of 4, 2, 9, 1, 7 only the first three are left, so the smallest is 2, not 1, and the missing
    // records stand behind 9 in the order.
    EXPECT_EQ(s.OrderedXa(0), 2);
    EXPECT_EQ(s.OrderedXa(2), 9);
    EXPECT_EQ(s.xa(4), 0);  // missing: the neutral answer
    EXPECT_GE(LogCount("Ошибка чтения", from), 1);
}

TEST(SampleStorage, MissingUserFileIsNotLoaded) {
    LogConfig log;
    StoredSample s("absent.obs");
    EXPECT_FALSE(s.IsLoaded());
    EXPECT_FALSE(std::filesystem::exists("absent.obs"));
}

TEST(SampleStorage, MemoryLimitDecidesWhereRecordsAndIndexesLive) {
    MemoryLimit limit(5);
    LogConfig log;  // threshold 0: every message
    struct Case {
        // With a limit of 5 the records stay in memory only below it, while the index arrays still
        // do at it: 4 keeps both, 5 moves the records to a store, and 6 moves the indexes to a
        // file too.
        int n;
        bool recordsInMemory, indexFile;
    } cases[] = {{4, true, false}, {5, false, false}, {6, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<double> values;
        for (int i = c.n; i > 0; --i) values.push_back(i * 1.5);
        const std::size_t from = LogText().size();
        const std::string name = "limit" + std::to_string(c.n) + ".dat";
        Sample s(HeaderOfType(SampleType::Exact), ExactRecords(values), name, true, &log);
        ASSERT_TRUE(s.IsLoaded());
        EXPECT_EQ(s.HasRecordsInMemory(), c.recordsInMemory);
        // The sample asks for memory each time, so the message appears just when the limit
        // overrules that.
        EXPECT_EQ(LogCount("Выборка не может находиться в оперативной памяти", from), c.recordsInMemory ? 0 : 1);
        EXPECT_EQ(s.IndexesInFile(), c.indexFile);
        for (int i = 0; i < c.n; ++i) EXPECT_EQ(s.OrderedXa(i), (i + 1) * 1.5);
        if (c.indexFile) {
            const std::string ord = "limit" + std::to_string(c.n) + ".ord";
            EXPECT_EQ(s.IndexFileName(), ord);
            const std::string bytes = varko::test::ReadFileBytes(ord);
            ASSERT_EQ(bytes.size(), 12u * c.n);
            for (int i = 0; i < c.n; ++i) {
                std::int32_t numbers[3];
                samplefile::DecodeIndexRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + 12 * i, numbers);
                // An index record is three 32-bit numbers, one for each order. For six records,
                // place 0 names record 5, whose value 1.5 is the smallest.
                EXPECT_EQ(numbers[0], c.n - 1 - i);  // reversed data
                EXPECT_EQ(numbers[1], numbers[0]);   // an exact sample has one order
                EXPECT_EQ(numbers[2], numbers[0]);
            }
            EXPECT_EQ(LogCount("Создание индексного файла " + ord, from), 1);
        }
    }
}

TEST(SampleStorage, IndexFileOfAnIntervalSampleHoldsThreeOrders) {
    MemoryLimit limit(2);
    // Three records exceed the limit of 2, so the orders are kept in the file. By left bounds 1,
    // 2, 3 the records run 1, 2, 0; by right bounds 2.5, 4, 9 they run 2, 0, 1.
    const std::vector<Observation> records = {Rec(3, 4), Rec(1, 9), Rec(2, 2.5)};
    Sample s(HeaderOfType(SampleType::Segment), records, "three.dat", false);
    ASSERT_TRUE(s.IndexesInFile());
    EXPECT_EQ(Order(s, 0), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Order(s, 1), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Order(s, 2), (std::vector<int>{2, 0, 1}));  // centres 3.5, 5, 2.25
    EXPECT_EQ(s.OrderedXc(1), 3.5);
}

TEST(SampleStorage, RecordPositioningMessages) {
    LogConfig log;
    Sample s(HeaderOfType(SampleType::Exact), ExactRecords({4, 8}), "seek.dat", false, &log);
    const std::size_t from = LogText().size();
    EXPECT_EQ(s.SeekRecord(-1), 0);
    EXPECT_EQ(s.SeekRecord(2), 0);
    EXPECT_EQ(s.SeekRecord(1), 1);
    EXPECT_EQ(LogCount("Попытка выйти за границы БД", from), 2);

    // After the header, the next record read is record 0; a bad index
    // answers with the cache, which holds it.
    s.ReadHeader();
    s.ReadNextRecord();
    EXPECT_EQ(s.xi(-1).left, 4);
    // Steps on to record 1. Index 5 lies past the end as -1 lies before the start, so both answers
    // come from the cache and not from a seek.
    s.ReadNextRecord();
    EXPECT_EQ(s.xi(5).left, 8);

    Sample memory(HeaderOfType(SampleType::Exact), ExactRecords({1}), "", true, &log);
    const std::size_t before = LogText().size();
    memory.ReadHeader();
    EXPECT_EQ(memory.SeekRecord(0), 0);
    EXPECT_EQ(LogCount("Не могу прочитать заголовок", before), 1);
    EXPECT_EQ(LogCount("Файл *.obs не открыт", before), 1);
}

TEST(SampleStorage, SettersReachTheStore) {
    {
        Sample s(HeaderOfType(SampleType::Segment), std::vector<Observation>{Rec(1, 2), Rec(3, 4)}, "set.dat", false);
        s.xa(1, 2.5);
        s.xb(1, 5);
        s.xs(1, 7);
        s.xm(1, 42);
        s.xi(0, Observation(9, -1, 0, 3));
        EXPECT_EQ(s.xa(0), -1);
        EXPECT_EQ(s.xs(1), 7);
    }
    // Read after the sample is gone, so the changes must have reached the file by its end. Record
    // 1 starts at 176 + 32 = 208.
    const std::string bytes = varko::test::ReadFileBytes("set.obs");
    Observation r0, r1;
    samplefile::DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + 176, r0);
    samplefile::DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + 208, r1);
    EXPECT_EQ(r0.order, 9);
    EXPECT_EQ(r0.left, -1);
    EXPECT_EQ(r0.weight, 3);
    EXPECT_EQ(r1.left, 2.5);
    EXPECT_EQ(r1.right, 5);
    EXPECT_EQ(r1.weight, 7);
    EXPECT_EQ(r1.order, 42);
}

TEST(SampleSort, OrdersOfSmallFixtures) {
    struct Case {
        const char* what;
        std::int32_t type;
        std::vector<Observation> records;
        std::vector<int> xa, xb, xc;
    };
    // Each expected order lists record numbers by place. In the censored fixture the right bounds
    // are 0, 1e100, 5, 1, 3, so record 1 goes last by right bound; its centre, about 5e99, puts it
    // last there too, though by its left bound 4 it stands before record 2.
    const Case cases[] = {
        {"left bounds 3 1 2", SampleType::Exact, ExactRecords({3, 1, 2}), {1, 2, 0}, {1, 2, 0}, {1, 2, 0}},
        {"ties keep record order", SampleType::Exact, ExactRecords({2, 1, 2, 1}), {1, 3, 0, 2}, {1, 3, 0, 2}, {1, 3, 0, 2}},
        // equal right bounds keep the left-bound order, not the record order
        {"right ties start from the left order", SampleType::Grouped, {Rec(3, 5), Rec(1, 5), Rec(2, 5)},
         {1, 2, 0}, {1, 2, 0}, {1, 2, 0}},
        // centres 0, 3, 1, 2 in left order: all four must come out sorted
        {"centres out of left order", SampleType::Segment, {Rec(0, 0), Rec(0.5, 5.5), Rec(0.8, 1.2), Rec(0.9, 3.1)},
         {0, 1, 2, 3}, {0, 2, 3, 1}, {0, 2, 3, 1}},
        {"censored records", SampleType::Cens_I_two, {Rec(-1e100, 0, 2), Rec(4, 1e100, 3), Rec(5, 5), Rec(1, 1), Rec(3, 3)},
         {0, 3, 4, 1, 2}, {0, 3, 4, 2, 1}, {0, 3, 4, 2, 1}},
        {"not a number goes last", SampleType::Segment, {Rec(NAN, NAN), Rec(2, 3), Rec(-0.0, 1), Rec(0.0, 0.5)},
         {2, 3, 1, 0}, {3, 2, 1, 0}, {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool inMemory : {true, false}) {
            Sample s(HeaderOfType(c.type), c.records, "fixture.dat", inMemory);
            ASSERT_TRUE(s.IsLoaded());
            EXPECT_EQ(Order(s, 0), c.xa);
            EXPECT_EQ(Order(s, 1), c.xb);
            EXPECT_EQ(Order(s, 2), c.xc);
        }
    }
}

TEST(SampleSort, LargeReversedTiedAndRandomIntervalData) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(-100, 100);
    std::vector<Observation> random, reversed, tied;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        // The width is made non-negative, so no interval has its left bound above its right one.
        const double a = u(gen), w = std::fabs(u(gen));
        random.push_back(Rec(a, a + w));
        reversed.push_back(Rec(n - i, n - i + (i % 7)));
        // Three left bounds and five widths over 20000 records give long runs of ties in each
        // order.
        tied.push_back(Rec(i % 3, i % 3 + (i % 5)));
    }
    for (const auto* records : {&random, &reversed, &tied}) {
        Sample s(HeaderOfType(SampleType::Segment), *records);
        // Ties keep record order by left bound, and the left-bound order by
        // right bound and by centre.
        std::vector<int> leftPosition(n);
        // Inverts the left-bound order, from place to record into record to place, so that ties by
        // the other keys can be checked against it.
        for (int i = 0; i < n; ++i) leftPosition[s.IndexByXa(i)] = i;
        for (int which = 0; which < 3; ++which) {
            std::vector<int> order = Order(s, which);
            auto key = [&](int r) {
                const Observation& o = (*records)[r];
                return which == 0 ? o.left : which == 1 ? o.right : (o.left + o.right) * 0.5;
            };
            for (int i = 1; i < n; ++i) {
                ASSERT_LE(key(order[i - 1]), key(order[i])) << which << " " << i;
                if (key(order[i - 1]) == key(order[i])) {
                    if (which == 0)
                        ASSERT_LT(order[i - 1], order[i]) << i;
                    else
                        ASSERT_LT(leftPosition[order[i - 1]], leftPosition[order[i]]) << which << " " << i;
                }
            }
            std::sort(order.begin(), order.end());
            for (int i = 0; i < n; ++i) ASSERT_EQ(order[i], i);
        }
    }
}

TEST(SampleSort, ProgressMessageAboveTenThousandRecords) {
    LogConfig log;
    for (int n : {10000, 10001}) {
        const std::size_t from = LogText().size();
        // The threshold is exclusive: 10000 records are sorted without the message and 10001 with
        // it.
        Sample s(HeaderOfType(SampleType::Exact), ExactRecords(std::vector<double>(n, 1.0)), "", true, &log);
        EXPECT_EQ(LogCount("Сортировка наблюдений", from), n > 10000 ? 1 : 0) << n;
    }
}

TEST(SampleSort, SortAfterIndexesMovedToTheFileOnlyComplains) {
    MemoryLimit limit(1);
    LogConfig log;
    // Two records exceed the limit of 1, so the index arrays have gone to the file when Sort is
    // called. It then logs the message and leaves the old order, 1 before 2. AllocateIndexes
    // brings the arrays back, and the next Sort sees 2 changed to 0.5 and puts it first.
    Sample s(HeaderOfType(SampleType::Exact), ExactRecords({2, 1}), "moved.dat", false, &log);
    ASSERT_TRUE(s.IndexesInFile());
    const std::size_t from = LogText().size();
    s.Sort();
    EXPECT_EQ(LogCount("\nНет индексных массивов\n", from), 1);
    EXPECT_EQ(s.OrderedXa(0), 1);
    ASSERT_EQ(s.AllocateIndexes(), 1);
    s.xa(0, 0.5);
    s.Sort();
    EXPECT_EQ(s.OrderedXa(0), 0.5);
    EXPECT_EQ(s.IndexFileName(), "moved.ord");  // the same index file, rewritten
}

TEST(SortReals, SortsInPlace) {
    std::vector<double> a = {3, 1, 2};
    // The last index belongs to the range, so 0 to 2 sorts three values.
    SortReals(a.data(), 0, 2);
    EXPECT_EQ(a, (std::vector<double>{1, 2, 3}));
    std::vector<double> one = {5};
    SortReals(one.data(), 0, 0);
    EXPECT_EQ(one[0], 5);
    std::vector<double> part = {9, 3, NAN, 1, -1};
    // Sorts places 1 to 4 only: 9 in front stays put although it is the largest, and the value
    // that is not a number ends last.
    SortReals(part.data(), 1, 4);
    EXPECT_EQ(part[0], 9);
    EXPECT_EQ(part[1], -1);
    EXPECT_EQ(part[2], 1);
    EXPECT_EQ(part[3], 3);
    EXPECT_TRUE(std::isnan(part[4]));
}

}  // namespace
