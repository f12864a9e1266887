// Record accessors, merging of repeated records, moments and quantiles.

#include "samples/Sample.h"
#include "tests/samples/SampleTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace sampletest;

namespace {

TEST(SampleAccess, BadIndexesAreLoggedAndAnsweredNeutrally) {
    LogConfig log;
    for (bool inMemory : {true, false}) {
        Sample s(HeaderOfType(SampleType::Exact), ExactRecords({1, 2, 3}), "bad.dat", inMemory, &log);
        const std::size_t from = LogText().size();
        EXPECT_EQ(s.xa(3), 0);
        EXPECT_EQ(s.xt(-1), 6);
        EXPECT_EQ(s.xb(-1), 0);
        EXPECT_EQ(s.xc(3), 0);
        EXPECT_EQ(s.xs(3), 0);
        EXPECT_EQ(s.xm(3), 0);
        s.xa(3, 7.0);
        s.xs(-1, 5);
        s.xi(3, Observation(0, 9, 9, 1));
        EXPECT_EQ(LogCount("xa(get): Выход индекса за границы массива", from), 1);
        EXPECT_EQ(LogCount("xt: Выход индекса за границы массива", from), 1);
        EXPECT_EQ(LogCount("xb(get): Выход индекса за границы массива", from), 1);
        EXPECT_EQ(LogCount("xc: Выход индекса за границы массива", from), 1);
        EXPECT_EQ(LogCount("xs(get): Выход индекса за границы массива", from), 1);
        EXPECT_EQ(LogCount("xm(get): Выход индекса за границы массива", from), 1);
        EXPECT_EQ(LogCount("xa(set): Выход индекса за границы массива", from), 1);
        EXPECT_EQ(LogCount("xs(set): Выход индекса за границы массива", from), 1);
        EXPECT_EQ(LogCount("xi(set): Выход индекса за границы массива", from), 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.xa(i), i + 1.0);
    }
}

TEST(SampleAccess, RecordFieldsAndOrderedAccessWithWeights) {
    const std::vector<Observation> records = {Observation(4, 2, 6, 3), Observation(5, -1e100, 1, 2),
                                              Observation(6, 0, 1e100, 1), Observation(7, 3, 3, 4)};
    for (bool inMemory : {true, false}) {
        Sample s(HeaderOfType(SampleType::Cens_I_two), records, "fields.dat", inMemory);
        EXPECT_EQ(s.xc(0), 4);
        EXPECT_EQ(s.xm(2), 6);
        EXPECT_EQ(s.xt(0), 1);
        EXPECT_EQ(s.xt(1), 4);
        EXPECT_EQ(s.xt(2), 5);
        EXPECT_EQ(s.xt(3), 0);
        EXPECT_EQ(s.xi(3).weight, 4);
        EXPECT_EQ(s.OrderedXa(0), -1e100);
        EXPECT_EQ(s.OrderedXaWeight(0), 2);
        EXPECT_EQ(s.OrderedXb(1), 3);
        EXPECT_EQ(s.OrderedXbWeight(1), 4);
        EXPECT_EQ(s.OrderedXc(2), 4);
        EXPECT_EQ(s.OrderedXcWeight(2), 3);
        EXPECT_EQ(s.OrderedXcKind(3), 5);
        EXPECT_EQ(s.CountNonExact(), 3);
        s.RefreshBoundsFromData();
        EXPECT_EQ(s.Header().lower, 1);  // smallest right bound
        EXPECT_EQ(s.Header().upper, 3);  // largest left bound
    }
}

TEST(SampleAccess, MergeRepeatedAddsWeightsOfNeighbours) {
    LogConfig log;
    for (bool inMemory : {true, false}) {
        Sample s(HeaderOfType(SampleType::Exact), ExactRecords({5, 7, 5}), "merge.dat", inMemory, &log);
        const std::size_t from = LogText().size();
        EXPECT_EQ(s.MergeRepeated(), 2);
        EXPECT_EQ(s.OrderedXaWeight(0), 2);
        EXPECT_EQ(s.OrderedXaWeight(1), 0);
        EXPECT_EQ(s.OrderedXaWeight(2), 1);
        EXPECT_EQ(s.Volume(), 3);
        EXPECT_EQ(LogCount("В выборке повторялось 1 набл.", from), 1);
        // A merged-away record must not shift the quantile:
        // R 4.x: quantile(c(5, 5, 7), 2/3, type = 2) = 6
        EXPECT_EQ(s.IntervalQuantile(2.0 / 3.0), 6);
    }
    // Only neighbours in the left-bound order with both bounds equal merge.
    Sample intervals(HeaderOfType(SampleType::Segment), std::vector<Observation>{Rec(1, 2), Rec(1, 3), Rec(1, 2)});
    EXPECT_EQ(intervals.MergeRepeated(), 3);
    Sample none(HeaderOfType(SampleType::Exact), ExactRecords({1, 2}), "", true, &log);
    const std::size_t from = LogText().size();
    EXPECT_EQ(none.MergeRepeated(), 2);
    EXPECT_EQ(LogCount("В выборке повторялось", from), 0);
}

TEST(SampleMoments, ByTypeWithWeights) {
    // Expanded data and their moments: numpy 1.26, a.mean() and a.var(ddof=1).
    struct Case {
        const char* what;
        std::int32_t type;
        std::vector<Observation> records;
        double mean, variance;
    };
    const Case cases[] = {
        {"exact 1 2 3", SampleType::Exact, ExactRecords({1, 2, 3}), 2, 1},
        {"exact weights 2 1 1", SampleType::Exact, ExactRecords({1, 2, 3}, {2, 1, 1}), 1.75, 2.75 / 3},
        // both outer groups left out: one term, the middle centre
        {"grouped, open ends", SampleType::Grouped, {Rec(-1e100, 0, 4), Rec(0, 1, 6), Rec(1, 1e100, 9)}, 0.5, 0},
        {"interval [0,2] [4,6]", SampleType::Interval, {Rec(0, 2), Rec(4, 6)}, 3, 8},
        // centres 1 (w3), 5 (w1), 2 (w2) = data 1 1 1 5 2 2
        {"interval weights", SampleType::Interval, {Rec(0, 2, 3), Rec(4, 6, 1), Rec(1, 3, 2)}, 2.0, 2.4},
        // inner centres 1 (w3), 3 (w2) = data 1 1 1 3 3
        {"grouped weights", SampleType::Grouped, {Rec(-1e100, 0, 5), Rec(0, 2, 3), Rec(2, 4, 2), Rec(4, 1e100, 7)},
         1.8, 1.2000000000000002},
        // censored count left out; exact 1 (w2), 2 (w1), 3 (w3) = data 1 1 2 3 3 3
        {"censored weights", SampleType::Cens_I_left, {Rec(-1e100, 0, 4), Rec(1, 1, 2), Rec(2, 2, 1), Rec(3, 3, 3)},
         2.1666666666666665, 0.9666666666666666},
        // the censored copy's right bound 5e100 is infinite too
        {"censored 5e100", SampleType::Cens_II_right, {Rec(1, 1), Rec(2, 2), Rec(3, 3), Rec(3, 5e100, 2)}, 2, 1},
        // complete values only: 1 (w2), 3 = data 1 1 3
        {"random censoring", SampleType::Cens_random_right, {Rec(0.5, 1e100), Rec(1, 1, 2), Rec(3, 3)},
         5.0 / 3, 4.0 / 3},
        {"segments have none", SampleType::Segment, {Rec(0, 2), Rec(4, 6)}, 0, 0},
        {"one interval", SampleType::Interval, {Rec(1, 3, 5)}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool inMemory : {true, false}) {
            Sample s(HeaderOfType(c.type), c.records, "moments.dat", inMemory);
            EXPECT_DOUBLE_EQ(s.Mean(), c.mean);
            EXPECT_NEAR(s.Variance(), c.variance, 1e-15);
        }
    }
}

TEST(SampleMoments, EveryChangeOfTheRecordsIsSeenByTheNextRead) {
    // Changed data and their moments: numpy 1.26, a.mean() and a.var(ddof=1);
    // the sample starts as 1 2 3 (mean 2, variance 1).
    struct Case {
        const char* what;
        std::function<void(Sample&)> change;
        double mean, variance;
    };
    const Case cases[] = {
        {"xa and xb: 1 2 6", [](Sample& s) { s.xa(2, 6); s.xb(2, 6); }, 3, 7},
        // the moments of exact data read the left bound
        {"xa alone: 1 2 6", [](Sample& s) { s.xa(2, 6); }, 3, 7},
        {"xb alone leaves them", [](Sample& s) { s.xb(2, 6); }, 2, 1},
        {"xi: 1 5 3", [](Sample& s) { s.xi(1, Observation(2, 5, 5, 1)); }, 3, 4},
        // a weight moved, the volume kept: 1 1 2
        {"xs: weights 2 1 0", [](Sample& s) { s.xs(0, 2); s.xs(2, 0); }, 1.3333333333333333, 0.3333333333333333},
        {"xm: the order field is no value", [](Sample& s) { s.xm(0, 9); }, 2, 1},
        // without a law every draw is 0
        {"simulated again: 0 0 0", [](Sample& s) { s.Simulate(nullptr, s.HasRecordsInMemory(), nullptr, 0, nullptr); },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool inMemory : {true, false}) {
            Sample s(HeaderOfType(SampleType::Exact), ExactRecords({1, 2, 3}), "changed.dat", inMemory);
            ASSERT_EQ(s.Mean(), 2);
            ASSERT_EQ(s.Variance(), 1);
            c.change(s);
            EXPECT_DOUBLE_EQ(s.Mean(), c.mean);
            EXPECT_DOUBLE_EQ(s.Variance(), c.variance);
        }
    }
}

TEST(SampleMoments, SortingNonExactDataRefreshesThem) {
    // Grouped [0,2] [2,4] [4,6]: terms 0 3 6. The first group moved to
    // [6,10] and read before the sort; after it the terms are 2 5 10:
    // numpy 1.26, mean 5.666666666666667 and var(ddof=1) 16.333333333333332.
    Sample s(HeaderOfType(SampleType::Grouped), std::vector<Observation>{Rec(0, 2), Rec(2, 4), Rec(4, 6)});
    ASSERT_EQ(s.Mean(), 3);
    ASSERT_EQ(s.Variance(), 9);
    s.xa(0, 6);
    s.xb(0, 10);
    s.Mean();
    s.Sort();
    EXPECT_DOUBLE_EQ(s.Mean(), 5.666666666666667);
    EXPECT_DOUBLE_EQ(s.Variance(), 16.333333333333332);
}

TEST(SampleQuantiles, ExactDataAgreeWithRType2) {
    // R 4.x: x <- c(3.1, -0.4, 2.7, 8.2, 5.5, 1.0, 4.4, 2.7, 9.9, 0.3)
    //        quantile(x, p, type = 2)
    const std::vector<double> x = {3.1, -0.4, 2.7, 8.2, 5.5, 1.0, 4.4, 2.7, 9.9, 0.3};
    const struct {
        double p, q;
    } cases[] = {{0.05, -0.4}, {0.1, -0.05}, {0.25, 1.0}, {0.3, 1.85}, {0.5, 2.9},
                 {0.7, 4.95}, {0.75, 5.5}, {0.9, 9.05}, {0.95, 9.9}, {1, 9.9}};
    for (bool inMemory : {true, false}) {
        Sample s(HeaderOfType(SampleType::Exact), ExactRecords(x), "quantiles.dat", inMemory);
        for (const auto& c : cases) EXPECT_NEAR(s.IntervalQuantile(c.p), c.q, 1e-15) << c.p;
    }
    // R: quantile(1:4, c(0.25, 0.5), type = 2) = 1.5 2.5; quantile(1:3, 0.5, type = 2) = 2
    Sample four(HeaderOfType(SampleType::Exact), ExactRecords({4, 3, 2, 1}));
    EXPECT_EQ(four.IntervalQuantile(0.5), 2.5);
    EXPECT_EQ(four.IntervalQuantile(0.25), 1.5);
    Sample three(HeaderOfType(SampleType::Exact), ExactRecords({1, 2, 3}));
    EXPECT_EQ(three.IntervalQuantile(0.5), 2);

    double out[3];
    EXPECT_EQ(four.FillQuantiles(out, 3), 4);
    EXPECT_EQ(out[0], 1.5);
    EXPECT_EQ(out[1], 2.5);
    EXPECT_EQ(out[2], 3.5);
}

TEST(SampleQuantiles, IntervalDataAverageTheQuantilesOfBothBounds) {
    // Left bounds 0 (w1), 1 (w5): median 1. Right bounds 2 (w5), 10 (w1):
    // median 2. The right-bound sums pass 1/2 first; the left half must
    // still reach its own quantile.
    Sample s(HeaderOfType(SampleType::Segment), std::vector<Observation>{Rec(0, 10, 1), Rec(1, 2, 5)});
    EXPECT_EQ(s.IntervalQuantile(0.5), 1.5);
    Sample empty(HeaderOfType(SampleType::Exact), ExactRecords({1, 2}, {0, 0}));
    EXPECT_EQ(empty.IntervalQuantile(0.5), 0);
}

}  // namespace
