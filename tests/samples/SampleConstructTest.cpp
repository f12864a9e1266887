// The constructors: files, grouped frequencies, censored copies, copies and
// restrictions, sub-ranges, XML, and cloning.

#include "core/Rng.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"
#include "tests/samples/SampleFormsTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace sampletest;

namespace {

// Builds samples through the constructors of Sample and checks the records that result. The
// sources are small literals, files written by the tests themselves, XML, or other samples, and
// the results are read back either in stored order (xa, xi) or through the sorted views
// (OrderedXa, IndexByXa). A construction that fails leaves an object whose IsLoaded is false, and
// some tests also count the messages it logged. The file test depends on its order: the text file
// is written, loaded and saved before the binary copy can be read. The constant 1e100 plays the
// part of infinity in open bounds.
constexpr double inf = 1e100;

// Reads the left bounds in stored order, not sorted, so the tests can tell whether a constructor
// kept or rearranged the records.
std::vector<double> Lefts(const Sample& s) {
    std::vector<double> values;
    for (int i = 0; i < s.Count(); ++i) values.push_back(s.xa(i));
    return values;
}

TEST(SampleConstruct, FromFiles) {
    LogConfig log;
    // Remembers where the log ends now, so that LogCount sees just the messages added later.
    std::size_t from = LogText().size();
    // a missing file of either kind gives a sample that is not loaded
    EXPECT_FALSE(Sample("absent.dat", true, &log).IsLoaded());
    EXPECT_FALSE(Sample("absent.obs", true, &log).IsLoaded());
    EXPECT_EQ(LogCount("\nНе могу открыть файл absent.obs", from), 1);
    // The empty first line leaves the sample without a title, and that alone must make the load
    // fail.
    WriteFile("untitled.dat", "\n0 1 5\n");
    EXPECT_FALSE(Sample("untitled.dat", true).IsLoaded());

    // The title ends in CRLF, and the carriage return must not become part of it: the title is
    // later compared with the bare word. The values are deliberately unsorted, so stored order 3 1
    // 2 and sorted order 1 2 3 differ.
    WriteFile("three.dat", "Три\r\n0 3\r\n3 1 2\r\n");
    Sample text("three.dat", true);
    ASSERT_TRUE(text.IsLoaded());
    EXPECT_EQ(text.ResultsFileName(), "three.res");
    EXPECT_EQ(text.OrderedXa(0), 1);
    EXPECT_DOUBLE_EQ(text.Mean(), 2);

    // the binary file of a saved sample, also under a name with "obs" but no dot
    text.SaveToFile("three.dat", 1, 0, 0);
    std::filesystem::copy_file("three.obs", "threeobs");
    const std::string bytes = varko::test::ReadFileBytes("three.obs");
    for (const char* name : {"three.obs", "threeobs"}) {
        for (const bool inMemory : {true, false}) {
            Sample binary(name, inMemory);
            ASSERT_TRUE(binary.IsLoaded()) << name;
            EXPECT_EQ(binary.HasRecordsInMemory(), inMemory);
            EXPECT_EQ(binary.Header().Title(), "Три");
            EXPECT_EQ(Lefts(binary), (std::vector<double>{3, 1, 2}));
            // Had this write gone through to the file, the next pass over the same name would read
            // 7 1 2 instead of 3 1 2.
            binary.xa(0, 7);  // a change never reaches the user's file
            EXPECT_EQ(binary.xa(0), 7);
        }
    }
    EXPECT_EQ(varko::test::ReadFileBytes("three.obs"), bytes);

    // a binary file whose header claims more records than it holds
    std::string lying = bytes;
    // Byte 132 is the low byte of the little-endian record count, so the header now claims 100
    // records where 3 are stored.
    lying[132] = 100;
    WriteFile("lying.obs", lying);
    from = LogText().size();
    EXPECT_FALSE(Sample("lying.obs", true, &log).IsLoaded());
    EXPECT_EQ(LogCount("повреждён", from), 1);
}

TEST(SampleConstruct, GroupedFromFrequencies) {
    // Three groups need only the two inner boundaries; the outer ends become -inf and inf. The
    // frequency 3.7 is cut to 3, and the group with frequency 0 keeps its record, so the volume is
    // 3 + 0 + 5 = 8.
    const double boundaries[] = {1, 2};
    const double frequencies[] = {3.7, 0, 5};
    Sample s(boundaries, frequencies, 3);
    ASSERT_TRUE(s.IsLoaded());
    EXPECT_EQ(s.Type(), SampleType::Grouped);
    EXPECT_EQ(s.FileName(), "");
    const std::vector<Observation> expected{{1, -inf, 1, 3}, {2, 1, 2, 0}, {3, 2, inf, 5}};
    ASSERT_EQ(s.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Observation::SameBounds(s.xi(i), expected[i]));
        EXPECT_EQ(s.xs(i), expected[i].weight);
        EXPECT_EQ(s.xm(i), expected[i].order);
    }
    EXPECT_EQ(s.Volume(), 8);

    const double one[] = {4};
    // A single group has no inner boundary, so a null pointer is accepted here and the record
    // spans the whole line.
    Sample single(nullptr, one, 1);
    ASSERT_TRUE(single.IsLoaded());
    EXPECT_EQ(single.xt(0), Observation::KindUnbounded);
    const double negative[] = {1, -2};
    EXPECT_FALSE(Sample(boundaries, negative, 2).IsLoaded());
    EXPECT_FALSE(Sample(boundaries, frequencies, 0).IsLoaded());
}

TEST(SampleConstruct, CopyJoinsEmptyRecordsAndRestrictionKeepsTheRange) {
    // The fields are order, left, right, weight. Empty segments are joined to the next one that
    // has weight: [1,2], [2,3] and [3,4] become [1,4] with weight 4 and order 4. The empty [4,5]
    // has no such successor and disappears, which leaves two records and the volume 2 + 4 = 6.
    const std::vector<Observation> records{{1, 0, 1, 2}, {2, 1, 2, 0}, {3, 2, 3, 0}, {4, 3, 4, 4}, {5, 4, 5, 0}};
    Sample source(HeaderOfType(SampleType::Segment), records, "segments.dat");
    Sample copy(source, false, -inf, inf, 0);
    ASSERT_TRUE(copy.IsLoaded());
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.xa(0), 0);
    EXPECT_EQ(copy.xb(0), 1);
    EXPECT_EQ(copy.xs(0), 2);
    EXPECT_EQ(copy.xa(1), 1);
    EXPECT_EQ(copy.xb(1), 4);
    EXPECT_EQ(copy.xs(1), 4);
    EXPECT_EQ(copy.xm(1), 4);
    EXPECT_EQ(copy.Volume(), source.Volume());
    EXPECT_EQ(copy.FileName(), "segments.dat");

    Sample exact(HeaderOfType(SampleType::Exact), ExactRecords({1, 5, 9}), "exact.dat");
    // Of 1 5 9 only 5 lies in the range from 2 to 8. Unlike the plain copy above, a restricted one
    // does not take over the file name of its source.
    Sample restricted(exact, true, 2, 8, 1);
    ASSERT_TRUE(restricted.IsLoaded());
    EXPECT_EQ(Lefts(restricted), std::vector<double>{5});
    EXPECT_EQ(restricted.Volume(), 2);
    EXPECT_EQ(restricted.FileName(), "");
}

TEST(SampleConstruct, CloneKeepsRecordsAndOrders) {
    // The bounds are chosen so that the sorted views differ: by left bound the indexes run 1 2 0,
    // by right bound 2 0 1. A clone that mixed up the two orders would be noticed.
    const std::vector<Observation> records{{1, 5, 6, 1}, {2, 1, 9, 2}, {3, 3, 4, 1}};
    Sample source(HeaderOfType(SampleType::Segment), records, "c.dat", false);
    std::unique_ptr<Sample> clone(source.Clone());
    ASSERT_TRUE(clone->IsLoaded());
    ASSERT_EQ(clone->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Observation::SameBounds(clone->xi(i), source.xi(i)));
        EXPECT_EQ(clone->IndexByXa(i), source.IndexByXa(i));
        EXPECT_EQ(clone->IndexByXb(i), source.IndexByXb(i));
        EXPECT_EQ(clone->IndexByXc(i), source.IndexByXc(i));
    }
    EXPECT_EQ(clone->Mean(), source.Mean());
    // the clone of a sample on disk has a store of its own
    EXPECT_NE(clone->StoreFileName(), source.StoreFileName());
    // Writing to the clone must leave the source at 5, which shows that the two share no records.
    clone->xa(0, -1);
    EXPECT_EQ(source.xa(0), 5);

    // a sample that failed to load passes its failure on to its copies
    Sample missing("absent.dat", true);
    // Clone still returns an object when the source is not loaded; the caller owns it, hence the
    // temporary unique_ptr.
    EXPECT_FALSE(std::unique_ptr<Sample>(missing.Clone())->IsLoaded());
    EXPECT_FALSE(Sample(missing, "part.dat", 0, 0, 0, true).IsLoaded());
}

TEST(SampleConstruct, SubRange) {
    const std::vector<double> values{7, 3, 9, 1, 5, 10, 2, 8, 4, 6};
    Sample source(HeaderOfType(SampleType::Exact), ExactRecords(values, {1, 1, 1, 1, 1, 1, 2, 1, 3, 1}), "ten.dat");
    // The indexes count from 0 and include both ends. With 1 as the order argument they are
    // positions by left bound, so 2 to 4 picks 3, 4 and 5, stored in that order. Their weights 1,
    // 3 and 1 give the volume 5, and the header bounds shrink to 3 and 5.
    Sample byLeft(source, "part.dat", 2, 4, 1, true);
    ASSERT_TRUE(byLeft.IsLoaded());
    EXPECT_EQ(Lefts(byLeft), (std::vector<double>{3, 4, 5}));
    EXPECT_EQ(byLeft.Volume(), 5);
    EXPECT_EQ(byLeft.Header().lower, 3);
    EXPECT_EQ(byLeft.Header().upper, 5);
    // With 0 as the order argument the same indexes address the stored records, giving 9 1 5.
    Sample stored(source, "part.dat", 2, 4, 0, false);
    EXPECT_EQ(Lefts(stored), (std::vector<double>{9, 1, 5}));

    // grouped records are copied as well
    const double boundaries[] = {1, 2};
    const double frequencies[] = {3, 4, 5};
    Sample grouped(boundaries, frequencies, 3);
    // Positions 1 and 2 are the last two groups, with weights 4 + 5 = 9.
    Sample upper(grouped, "g.dat", 1, 2, 2, true);
    ASSERT_TRUE(upper.IsLoaded());
    EXPECT_EQ(upper.Volume(), 9);
    EXPECT_EQ(upper.xb(1), inf);

    LogConfig log;
    const std::size_t from = LogText().size();
    EXPECT_FALSE(Sample(source, "x.dat", 4, 2, 0, true, &log).IsLoaded());
    EXPECT_EQ(LogCount("Первый индекс больше второго", from), 1);
    // Index 10 is one past the last of the ten records; the end of the range is refused, not
    // clipped.
    EXPECT_FALSE(Sample(source, "x.dat", 5, 10, 0, true).IsLoaded());
    EXPECT_FALSE(Sample(source, "x.dat", -1, 2, 0, true).IsLoaded());
}

TEST(SampleConstruct, CensoredCopies) {
    // The numbers 1 to 10 are shuffled, so censoring must go by value and not by position in the
    // source.
    const std::vector<double> shuffled{4, 9, 1, 7, 10, 2, 6, 3, 8, 5};
    Sample source(HeaderOfType(SampleType::Exact), ExactRecords(shuffled), "full.dat");
    struct Case {
        std::int32_t type;
        double c;
        std::vector<Observation> records;  // in order of left bound
    };
    // The meaning of c depends on the type. For type 5 it is a value: with 8, the observations 8,
    // 9 and 10 become one record of weight 3 starting at 8. For type 8 it is a count: with 3, the
    // three largest are censored at 7, the largest value still observed.
    const Case cases[] = {
        {4, 3, {{1, -inf, 3, 3}, {0, 4, 4, 1}, {0, 5, 5, 1}, {0, 6, 6, 1}, {0, 7, 7, 1}, {0, 8, 8, 1}, {0, 9, 9, 1}, {0, 10, 10, 1}}},
        {5, 8, {{0, 1, 1, 1}, {0, 2, 2, 1}, {0, 3, 3, 1}, {0, 4, 4, 1}, {0, 5, 5, 1}, {0, 6, 6, 1}, {0, 7, 7, 1}, {8, 8, 5e100, 3}}},
        {7, 3, {{1, -inf, 3, 3}, {2, 4, 4, 1}, {3, 5, 5, 1}, {4, 6, 6, 1}, {5, 7, 7, 1}, {6, 8, 8, 1}, {7, 9, 9, 1}, {8, 10, 10, 1}}},
        {8, 3, {{1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}, {4, 4, 4, 1}, {5, 5, 5, 1}, {6, 6, 6, 1}, {7, 7, 7, 1}, {8, 7, 5e100, 3}}},
    };
    for (const Case& c : cases) {
        double censoring[1] = {c.c};
        // The header must announce the result in advance: 8 records, that is 7 exact ones and one
        // censored, with the volume 10 of the source.
        Sample s(source, "cens.dat", SampleHeader("cens", c.type, 8, 10, -inf, inf, 0, 0), true, censoring, 2, true,
                 nullptr);
        ASSERT_TRUE(s.IsLoaded()) << c.type;
        ASSERT_EQ(s.Count(), 8) << c.type;
        for (int i = 0; i < 8; ++i) {
            const Observation r = s.xi(s.IndexByXa(i));
            EXPECT_EQ(r.left, c.records[i].left) << c.type << " position " << i;
            EXPECT_EQ(r.right, c.records[i].right) << c.type << " position " << i;
            EXPECT_EQ(r.weight, c.records[i].weight) << c.type << " position " << i;
            // An order of 0 in the expected rows means that the order field is not compared.
            if (c.records[i].order != 0) {
                EXPECT_EQ(r.order, c.records[i].order) << c.type << " position " << i;
            }
        }
    }
    double censoring[1] = {3};
    // The header asks for volume 11 from a source of 10 observations, so the copy must fail.
    EXPECT_FALSE(Sample(source, "x.dat", SampleHeader("x", 4, 8, 11, -inf, inf, 0, 0), true, censoring, 2, true,
                        nullptr).IsLoaded());
}

// Random censoring of normal values by an independent normal time: about
// half are censored, each at its own time, and the seed fixes which.
TEST(SampleConstruct, RandomlyCensoredCopy) {
    constexpr int n = 400;
    D9 values;
    values.GetRNG().SetSeed(5);
    std::unique_ptr<Sample> source(CreateExactSample(n, "full"));
    for (int i = 0; i < n; ++i) {
        const double x = values.Random();
        // Both bounds have to be set, because an exact record is one whose left and right bounds
        // coincide.
        source->xa(i, x);
        source->xb(i, x);
    }
    // Creates a new law with the given seed on each call, so equal seeds repeat the same censoring
    // times. The constructor returns the number of censored values in P[0]; the initial -1 would
    // fail the range check if it were left there.
    auto censored = [&](std::uint32_t seed, double& count) {
        D9 law;
        law.GetRNG().SetSeed(seed);
        double P[1] = {-1};
        auto s = std::make_unique<Sample>(*source, "rc.dat", SampleHeader("rc", 12, n, n, -inf, inf, 0, 0), true, P, 2,
                                          true, &law);
        count = P[0];
        return s;
    };
    double count = 0, again = 0;
    auto s = censored(11, count);
    auto t = censored(11, again);
    ASSERT_TRUE(s->IsLoaded());
    // With a chance of one half, 200 of 400 are expected with a standard deviation of 10, so the
    // limits 140 and 260 lie six deviations away.
    EXPECT_GT(count, 0.35 * n);
    EXPECT_LT(count, 0.65 * n);
    EXPECT_EQ(count, again);
    int rightCensored = 0;
    for (int i = 0; i < n; ++i) {
        if (s->xt(i) == Observation::KindRightCensored) ++rightCensored;
        EXPECT_EQ(s->xa(i), t->xa(i));
    }
    EXPECT_EQ(rightCensored, static_cast<int>(count));
    EXPECT_EQ(s->Volume(), n);
}

TEST(SampleConstruct, FromXml) {
    TiXmlDocument document;
    document.Parse("<item><value><title>X</title><type>0</type><volume_n>2</volume_n>"
                   "<observation>2</observation><observation>1</observation></value></item>",
                   nullptr, TIXML_ENCODING_LEGACY);
    Sample s(document.FirstChildElement("item"));
    ASSERT_TRUE(s.IsLoaded());
    EXPECT_EQ(s.OrderedXa(0), 1);
    EXPECT_EQ(s.FileName(), "");
    // An item without a "value" child has nothing to read, so the sample must not load.
    TiXmlElement broken("item");
    EXPECT_FALSE(Sample(&broken).IsLoaded());
}

}  // namespace
