/*
 * Checks the trend transform, which moves each bound x to M + x*S, where shift M and scale S
 * depend on the record's position t within a stretch of the sample's volume. One test pins the
 * formula itself through TrendValue. The others build a sample, apply a trend made by the Trend
 * helper and compare the bounds read back, covering weights, censored bounds and a sample on disk.
 * The last two look at the limits on the parameters and at their kinds, names and description.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "transforms/T1Trend.h"
#include "tests/transforms/TransformTestUtil.h"

using transformtest::Exact;
using transformtest::MakeSample;
using transformtest::Records;

namespace {

// start, end, then the twelve trend parameters in their order.
TTrend Trend(double start, double end, std::vector<double> rest = {}) {
    // Parameters not given in rest stay 0. At most twelve may be given, since more would be
    // written past the end of p.
    double p[TTrend::kParamCount] = {start, end};
    for (std::size_t i = 0; i < rest.size(); ++i) p[i + 2] = rest[i];
    return TTrend(p);
}

std::vector<double> Lefts(const Sample& sample) {
    std::vector<double> out;
    for (const Observation& o : Records(sample)) out.push_back(o.left);
    return out;
}

// Every parameter at a distinct place, so that a mixed-up index shows.
// Reference: Python 3 math, M + x*S with
// S = sin(2*sp*pi*t + sph)*sa + (1 + ss + sl*t + sq*t*t),
// M = sin(2*mp*pi*t + mph)*ma + (ml*t + ms + mq*t*t).
TEST(TrendValue, EachParameterInItsPlace) {
    // In the letters of the formula above the order is ms, ml, mq, ma, mp, mph at indexes 2 to 7,
    // then ss, sl, sq, sa, sp, sph at 8 to 13.
    const TTrend t = Trend(0, 100, {0.4, 0.7, -1.0, 2.0, 1.5, 0.3, 0.2, 0.5, 0.25, 0.1, 2.0, -0.2});
    EXPECT_NEAR(t.TrendValue(3.5, 0.37), 3.948091219067874, 1e-14);
    EXPECT_NEAR(t.TrendValue(-1.25, 0.8), 0.17171724553467582, 1e-14);
}

TEST(Trend, DefaultLeavesEveryBound) {
    // One record of each kind: exact, interval, right-censored and left-censored. With zero shift
    // and scale 1 the bounds must come back exactly, so no tolerance is allowed.
    const std::vector<Observation> records = {Observation(1, 0.5, 0.5, 1), Observation(2, -2, 3, 2),
                                              Observation(3, 4, 1e100, 1), Observation(4, -1e100, 1, 1)};
    auto sample = MakeSample(records);
    Trend(0, 100).Apply(sample.get());
    const auto out = Records(*sample);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(out[i].left, records[i].left) << i;
        EXPECT_EQ(out[i].right, records[i].right) << i;
    }
}

TEST(Trend, StretchAndPositionByWeight) {
    // A record's t is the weight from the start of the stretch through the record itself, divided
    // by the whole volume. Weights 1, 3, 1 therefore give 1/5, 4/5 and 5/5. Whether a record
    // belongs to the stretch depends on the weight before it: with ten unit weights and a start of
    // 50, the sixth record has 5 before it and is the first one shifted.
    const struct {
        const char* what;
        double start, end;
        std::vector<double> rest;
        std::vector<std::int64_t> weights;
        std::vector<double> expected;  // shift of each record
    } cases[] = {
        {"linear over 4", 0, 100, {0, 1}, {1, 1, 1, 1}, {0.25, 0.5, 0.75, 1}},
        {"second half", 50, 100, {1}, std::vector<std::int64_t>(10, 1), {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {"weight 3 at once", 0, 100, {0, 1}, {1, 3, 1}, {0.2, 0.8, 1.0}},
        // Ten records weighing ten: the second half of the volume is the
        // last five records, and t runs to 0.5 over them.
        {"weighted half", 50, 100, {0, 1}, std::vector<std::int64_t>(10, 10),
         {0, 0, 0, 0, 0, 0.1, 0.2, 0.3, 0.4, 0.5}},
        // Volume 10, stretch [3, 7): the records starting at weight 4 and 6.
        {"weighted middle", 30, 70, {1}, {2, 2, 2, 2, 2}, {0, 0, 1, 1, 0}},
        {"empty stretch", 60, 50, {1}, {1, 1}, {0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<double> values(c.weights.size());
        // The values lie 10 apart and no shift exceeds 1, so the trend cannot change their order.
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = 10.0 * static_cast<double>(i);
        auto sample = MakeSample(Exact(values, c.weights));
        Trend(c.start, c.end, c.rest).Apply(sample.get());
        const auto out = Records(*sample);
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_DOUBLE_EQ(out[i].left, values[i] + c.expected[i]) << c.what << " record " << i;
            EXPECT_EQ(out[i].right, out[i].left) << c.what << " record " << i;
            EXPECT_EQ(out[i].weight, c.weights[i]);
        }
    }
}

// Infinite bounds are censoring marks: a scale factor never moves them, and
// a negative factor swaps the bounds it turns round.
TEST(Trend, ScaleKeepsCensoringAndOrderOfBounds) {
    const std::vector<Observation> records = {Observation(1, 1.5, 1.5, 1), Observation(2, 1, 2, 1),
                                              Observation(3, 1, 1e100, 1), Observation(4, -1e100, 1, 1)};
    auto doubled = MakeSample(records);
    // The seventh number is the constant part of the scale, index 8, so S = 1 + 1 = 2 at every t.
    Trend(0, 100, {0, 0, 0, 0, 0, 0, 1}).Apply(doubled.get());
    const auto d = Records(*doubled);
    const double expectedDoubled[][2] = {{3, 3}, {2, 4}, {2, 1e100}, {-1e100, 2}};
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].left, expectedDoubled[i][0]) << i;
        EXPECT_EQ(d[i].right, expectedDoubled[i][1]) << i;
    }

    // scaleShift -0.9, scalePeriodic 0.5 at phase -pi/2: S = 1 - 0.9 - 0.5 = -0.4.
    auto turned = MakeSample(records);
    Trend(0, 100, {0, 0, 0, 0, 0, 0, -0.9, 0, 0, 0.5, 0, -1.5707963267948966}).Apply(turned.get());
    const auto r = Records(*turned);
    // The interval [1, 2] times -0.4 gives -0.4 and -0.8, which must swap to stay in order. In a
    // censored record the finite bound is scaled in place and the mark keeps its side, so a
    // right-censored record stays right-censored.
    const double expectedTurned[][2] = {{-0.6, -0.6}, {-0.8, -0.4}, {-0.4, 1e100}, {-1e100, -0.4}};
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_NEAR(r[i].left, expectedTurned[i][0], 1e-15) << i;
        EXPECT_NEAR(r[i].right, expectedTurned[i][1], 1e-15) << i;
        EXPECT_LE(r[i].left, r[i].right) << i;
    }
    EXPECT_EQ(r[2].right, 1e100);
    EXPECT_EQ(r[3].left, -1e100);
}

TEST(Trend, ChangesASampleKeptOnDisk) {
    auto sample = MakeSample(Exact({1, 2, 3, 4}), false, "trend.dat");
    // Without this check the test could pass on records held in memory and never reach the ones on
    // disk.
    ASSERT_FALSE(sample->HasRecordsInMemory());
    Trend(0, 100, {0, 1}).Apply(sample.get());
    EXPECT_EQ(Lefts(*sample), (std::vector<double>{1.25, 2.5, 3.75, 5}));
}

TEST(Trend, Validity) {
    const double pi = 3.141592653589793;
    // ParamValid judges one index but may look at others. The start fails when the end lies below
    // it, except that an end of 0 is not held against it; the end must exceed the start. The
    // number of periods must not be 0, and a phase of pi is already outside the range. The scale
    // parameters are judged together: -0.6 and -0.5 add up to -1.1 and fail, and so does -1 at
    // index 11 when index 9 is asked. An index past the last counts as valid.
    const struct {
        double start, end;
        std::vector<double> rest;
        int index, valid;
    } cases[] = {
        {60, 50, {}, 0, 0}, {60, 0, {}, 0, 1}, {0, 100, {}, 0, 1}, {-1, 100, {}, 0, 0}, {0, 101, {}, 1, 0},
        {50, 50, {}, 1, 0}, {0, 100, {0, 0, 0, 0, 0, pi}, 7, 0},  {0, 100, {0, 0, 0, 0, 0, -3.14}, 7, 1},
        {0, 100, {0, 0, 0, 0, 0}, 6, 0}, {0, 100, {0, 0, 0, 0, 1}, 6, 1},
        {0, 100, {0, 0, 0, 0, 0, 0, -0.6, -0.5}, 10, 0},  // each above -1, the sum not
        {0, 100, {0, 0, 0, 0, 0, 0, -0.6, 0.5}, 8, 1},   {0, 100, {0, 0, 0, 0, 0, 0, 0, 0, 0, -1}, 9, 0},
        {0, 100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, pi}, 13, 0}, {0, 100, {}, 14, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trend(c.start, c.end, c.rest).ParamValid(c.index), c.valid)
            << c.start << " " << c.end << " index " << c.index;
}

TEST(Trend, ParametersNamesAndDescription) {
    TTrend t = Trend(0, 100);
    EXPECT_EQ(t.ParamCount(), 14);
    // The shift and scale halves share the kinds of their last five parameters, indexes 3 to 7 and
    // 9 to 13; the constant terms at 2 and 8 have kinds of their own.
    const int kinds[14] = {512, 1024, 2048, 4096, 8192, 16384, 32768, 65536, 131072, 4096, 8192, 16384, 32768, 65536};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(t.ParamKind(i), kinds[i]) << i;
        EXPECT_EQ(t.GetParamState(i), 0) << i;
    }
    EXPECT_EQ(t.ParamKind(14), 0);
    EXPECT_EQ(Transform::KindName(t.ParamKind(12)), "число периодов");
    t.SetParam(13, 0.5);
    // Index 14 is past the end: the write is ignored and reading it gives 0. Trend parameters keep
    // no mark either, so the state set next still reads 0.
    t.SetParam(14, 9);
    t.SetParamState(0, 1);
    EXPECT_EQ(t.GetParam(13), 0.5);
    EXPECT_EQ(t.GetParam(14), 0);
    EXPECT_EQ(t.GetParamState(0), 0);
    EXPECT_EQ(t.Name(0), "Тренд1");
    // A fresh trend is used because t now has 0.5 at index 13.
    EXPECT_EQ(Trend(0, 100).Description(1),
              "Тр1(0.0000, 100.0000,0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, "
              "0.0000, 0.0000, 0.0000)");
}

}  // namespace
