// Percentage-point tables of one criterion: key order, lookup with
// interpolation between rows, the volume-list reader, and the writer's exact
// round trip through the file reader.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "criteria/framework/QuantilesTable.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/framework/QuantilesTablesWriter.h"
#include "tests/support/TestSupport.h"

namespace {

// Both outputs of a lookup, owned.
struct Answer {
    bool found = false;
    std::unique_ptr<svector> levels, points;
};

Answer Look(const QuantilesTable& table, const VolumeList& sizes) {
    svector* levels = nullptr;
    svector* points = nullptr;
    Answer a;
    a.found = table.Lookup(sizes, &levels, &points);
    a.levels.reset(levels);
    a.points.reset(points);
    return a;
}

QuantilesTable OneSampleTable() {
    QuantilesTable t;
    EXPECT_TRUE(t.SetProbabilities(1, {0.9}));
    EXPECT_TRUE(t.AddRow({10}, {1.0}));
    EXPECT_TRUE(t.AddRow({20}, {2.0}));
    return t;
}

TEST(QuantilesTable, OneSampleLookupInterpolatesInsideAndAnswersNothingOutside) {
    const QuantilesTable t = OneSampleTable();
    struct Case {
        std::int64_t n;
        bool found;
        double point;
    };
    for (const Case& c : {Case{15, true, 1.5}, Case{12, true, 1.2}, Case{10, true, 1.0}, Case{20, true, 2.0},
                          Case{5, false, 0}, Case{25, false, 0}}) {
        SCOPED_TRACE(c.n);
        const Answer a = Look(t, {c.n});
        ASSERT_EQ(a.found, c.found);
        if (!c.found) {
            EXPECT_EQ(a.levels, nullptr);
            EXPECT_EQ(a.points, nullptr);
            continue;
        }
        ASSERT_EQ(a.points->size(), 1u);
        EXPECT_DOUBLE_EQ((*a.points)[0], c.point);
        EXPECT_EQ(*a.levels, svector{0.9});
    }
}

TEST(QuantilesTable, ExactRowOfTenIsReturnedBitForBit) {
    QuantilesTable t;
    t.SetProbabilities(1, {0.9});
    t.AddRow({10}, {0.1 + 0.2});
    t.AddRow({20}, {2.0});
    const Answer a = Look(t, {10});
    ASSERT_TRUE(a.found);
    EXPECT_EQ((*a.points)[0], 0.1 + 0.2);
}

// Three levels, rows for 10, 20 and 50. Reference: numpy 1.x on this machine,
// /usr/bin/python3 -c "import numpy as np; np.interp(q, [10,20,50], column)".
TEST(QuantilesTable, OneSampleInterpolationAgreesWithNumpyInterp) {
    QuantilesTable t;
    t.SetProbabilities(1, {0.9, 0.95, 0.99});
    t.AddRow({20}, {0.9011, 1.25, 0.25});
    t.AddRow({10}, {0.8123, 1.1, -0.5});
    t.AddRow({50}, {1.0345, 1.4, 3.75});
    struct Case {
        std::int64_t n;
        double expected[3];
    };
    const Case cases[] = {
        {13, {0.83894, 1.145, -0.275}},
        {37, {0.9766933333333333, 1.335, 2.2333333333333334}},
        {49, {1.0300533333333333, 1.395, 3.6333333333333333}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const Answer a = Look(t, {c.n});
        ASSERT_TRUE(a.found);
        EXPECT_EQ(*a.levels, (svector{0.9, 0.95, 0.99}));
        ASSERT_EQ(a.points->size(), 3u);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR((*a.points)[j], c.expected[j], 1e-15) << j;
    }
}

TEST(QuantilesTable, KeysIgnoreTheOrderOfTheSizesAndKeepTheFirstOrder) {
    QuantilesTable t;
    t.SetProbabilities(2, {0.95});
    t.AddRow({20, 10}, {7.0});
    for (const VolumeList& q : {VolumeList{10, 20}, VolumeList{20, 10}}) {
        const Answer a = Look(t, q);
        ASSERT_TRUE(a.found);
        EXPECT_EQ((*a.points)[0], 7.0);
    }
    t.AddRow({10, 20}, {8.0});  // the same key: the points are replaced, the key stays
    ASSERT_EQ(t.AllRows().size(), 1u);
    EXPECT_EQ(t.AllRows().begin()->first, (VolumeList{20, 10}));
    EXPECT_EQ(t.AllRows().begin()->second, svector{8.0});
}

TEST(QuantilesTable, KeyOrderSortsCopiesAndPutsAPrefixFirst) {
    const QuantilesTable::lt_vector_int less;
    // (10) < (10, 10) < (10, 20) < (20), whatever the order within a key.
    const VolumeList ordered[] = {{10}, {10, 10}, {20, 10}, {20}};
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_TRUE(less(ordered[i], ordered[i + 1])) << i;
        EXPECT_FALSE(less(ordered[i + 1], ordered[i])) << i;
    }
    EXPECT_FALSE(less({10, 20}, {20, 10}));
    EXPECT_FALSE(less({20, 10}, {10, 20}));
    EXPECT_TRUE(less({-5}, {3}));  // signed comparison
}

TEST(QuantilesTable, RowsNeedLevelsForTheirNumberOfSizes) {
    QuantilesTable t;
    EXPECT_FALSE(t.SetProbabilities(0, {0.9}));
    EXPECT_FALSE(t.SetProbabilities(-1, {0.9}));
    EXPECT_FALSE(t.HasProbabilities(0));
    EXPECT_FALSE(t.AddRow({10}, {1.0}));
    EXPECT_TRUE(t.SetProbabilities(1, {0.9}));
    EXPECT_FALSE(t.AddRow({10, 20}, {1.0}));
    EXPECT_TRUE(t.AddRow({10}, {1.0}));
    EXPECT_FALSE(Look(t, {10, 20}).found);  // no levels for two samples
    EXPECT_FALSE(Look(QuantilesTable(), {10}).found);
}

// New levels of another length leave the older rows behind: they are no
// longer answered, so that levels and points always pair up.
TEST(QuantilesTable, RowsLeftBehindByNewLevelsAreNotAnswered) {
    QuantilesTable t = OneSampleTable();
    t.SetProbabilities(1, {0.5, 0.99});
    t.AddRow({30}, {5.0, 6.0});
    EXPECT_FALSE(Look(t, {10}).found);
    EXPECT_FALSE(Look(t, {15}).found);
    const Answer a = Look(t, {30});
    ASSERT_TRUE(a.found);
    EXPECT_EQ(*a.levels, (svector{0.5, 0.99}));
    EXPECT_EQ(*a.points, (svector{5.0, 6.0}));
}

// Rows of one and of two samples interleave in the key order: (10) < (10, 20)
// < (20). A query of one size must interpolate between (10) and (20) only.
TEST(QuantilesTable, NeighboursAreRowsOfTheQuerysNumberOfSizes) {
    QuantilesTable t;
    t.SetProbabilities(1, {0.9});
    t.SetProbabilities(2, {0.9});
    t.AddRow({10}, {1.0});
    t.AddRow({20}, {2.0});
    t.AddRow({10, 20}, {100.0});
    t.AddRow({10, 25}, {200.0});
    const Answer one = Look(t, {15});
    ASSERT_TRUE(one.found);
    EXPECT_DOUBLE_EQ((*one.points)[0], 1.5);
    // (10, 15) lies before (10, 20) and after (10) only: no two-sample lower
    // neighbour.
    EXPECT_FALSE(Look(t, {15, 10}).found);
    const Answer two = Look(t, {22, 10});
    ASSERT_TRUE(two.found);
    EXPECT_DOUBLE_EQ((*two.points)[0], 100.0 + 0.4 * 100.0);
}

// Rows (20, 10) and (20, 20): the query (15, 20) is the query (20, 15) and
// lies halfway; taken unsorted it would give a weight of sqrt(125)/10.
TEST(QuantilesTable, InterpolationIgnoresTheOrderOfTheSizesAndNeverExtrapolates) {
    QuantilesTable t;
    t.SetProbabilities(2, {0.9});
    t.AddRow({20, 10}, {1.0});
    t.AddRow({20, 20}, {2.0});
    for (const VolumeList& q : {VolumeList{15, 20}, VolumeList{20, 15}}) {
        const Answer a = Look(t, q);
        ASSERT_TRUE(a.found);
        EXPECT_DOUBLE_EQ((*a.points)[0], 1.5);
    }
    EXPECT_DOUBLE_EQ(QuantilesTable::Distance({20, 10}, {15, 20}), 5.0);

    // (10, 50) < (15, 15) < (20, 20) in key order, but (15, 15) is farther
    // from (10, 50) than (20, 20) is: the weight stops at 1.
    QuantilesTable off;
    off.SetProbabilities(2, {0.9});
    off.AddRow({10, 50}, {1.0});
    off.AddRow({20, 20}, {3.0});
    const Answer a = Look(off, {15, 15});
    ASSERT_TRUE(a.found);
    EXPECT_EQ((*a.points)[0], 3.0);
}

TEST(QuantilesTable, VolumeListReader) {
    struct Case {
        const char* text;
        bool ok;
        VolumeList values;
    };
    const Case cases[] = {
        {"10 20", true, {10, 20}},
        {"10,,20", true, {10, 0, 20}},
        {"10 20  ", true, {10, 20, 0}},  // two trailing blanks: one size too many
        {"  -7;+8", true, {-7, 8}},
        {"", true, {}},
        {"x10", false, {}},
        {"10 2147483648", false, {10}},
        {"-2147483648 2147483647", true, {-2147483648LL, 2147483647}},
        {"5 99999999999999999999", false, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VolumeList v{42};
        EXPECT_EQ(ParseVolumeList(c.text, v), c.ok);
        EXPECT_EQ(v, c.values);
    }
}

// Tables written by the writer come back from the reader bit for bit.
TEST(QuantilesTable, WriterAndReaderRoundTripRandomTablesExactly) {
    std::mt19937_64 gen(20261216);
    std::uniform_real_distribution<double> point(-1e3, 1e3);
    std::uniform_int_distribution<int> size(1, 100000);
    std::vector<QuantilesTable> tables(3);
    std::vector<NamedQuantilesTable> named;
    const char* names[] = {"Criterion_A", "Criterion_B(0.5)", "Критерий"};
    for (std::size_t t = 0; t < tables.size(); ++t) {
        for (int k = 1; k <= 3; ++k) {
            svector levels;
            for (int j = 0; j < 2 + k; ++j) levels.push_back(std::ldexp(point(gen), -12));
            tables[t].SetProbabilities(k, levels);
            for (int r = 0; r < 6; ++r) {
                VolumeList sizes;
                for (int i = 0; i < k; ++i) sizes.push_back(size(gen));
                svector points;
                for (std::size_t j = 0; j < levels.size(); ++j) points.push_back(point(gen) * std::exp(point(gen) / 20));
                tables[t].AddRow(sizes, points);
            }
        }
        named.emplace_back(names[t], &tables[t]);
    }
    const std::string path = varko::test::WorkDir() + "/roundtrip.qtx";
    ASSERT_TRUE(WriteQuantilesTablesFile(path, named));
    QuantilesTablesManager manager;
    ASSERT_EQ(manager.LoadFile(path), 0);
    ASSERT_EQ(manager.Size(), tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(names[t]);
        const QuantilesTable* read = manager.Get(names[t]);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->AllLevels(), tables[t].AllLevels());
        ASSERT_EQ(read->AllRows().size(), tables[t].AllRows().size());
        auto a = read->AllRows().begin();
        for (auto b = tables[t].AllRows().begin(); b != tables[t].AllRows().end(); ++a, ++b) {
            EXPECT_EQ(a->first, b->first);  // the order of the sizes too
            ASSERT_EQ(a->second.size(), b->second.size());
            EXPECT_EQ(std::memcmp(a->second.data(), b->second.data(), a->second.size() * sizeof(double)), 0);
        }
    }
}

}  // namespace
