/*
 * Checks rounding at two levels: bare functions on single numbers, then transforms that apply them
 * to whole samples. A transform may wrap an inner one, which it owns and which runs first; Apply
 * changes the sample in place, and the tests read the records back to compare them. The remaining
 * tests follow the nesting through parameter numbers, clones and the printed names and
 * descriptions. Results are compared exactly except where decimal scaling or a shift may leave a
 * difference in the last bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "transforms/T0NoTransform.h"
#include "transforms/T1Trend.h"
#include "transforms/T2Significant.h"
#include "transforms/T3Multiple.h"
#include "transforms/T4MultipleRange.h"
#include "tests/transforms/TransformTestUtil.h"

using transformtest::Exact;
using transformtest::MakeSample;
using transformtest::Records;

namespace {

// Expected values by hand: the nearest multiple of h, a remainder of h/2
// going toward zero; 1e100 is a whole multiple of 2 and of 0.5 in binary.
TEST(RoundToMultiple, NearestMultipleTiesTowardZero) {
    // For example, 7 = 3 * 2 + 1 leaves exactly half a step and goes down to 6, while 7.2 leaves
    // 1.2 and goes up to 8. Negative values mirror this: -0.75 by 0.5 is a tie and gives -0.5.
    const struct { double x, h, expected; } cases[] = {
        {7, 2, 6},     {7.2, 2, 8},   {-7, 2, -6},   {-7.2, 2, -8}, {6, 2, 6},
        {0.74, 0.5, 0.5}, {1.26, 0.5, 1.5}, {0.25, 0.5, 0}, {-0.75, 0.5, -0.5}, {1e100, 0.5, 1e100},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToMultiple(c.x, c.h), c.expected) << c.x << " by " << c.h;
}

// Expected values: Python's decimal module, half away from zero
// (Decimal(x).quantize(Decimal(1).scaleb(-k), rounding=ROUND_HALF_UP)) on the
// same doubles, except 2.675: the double lies just below the half (decimal
// gives 2.67), but the bound is scaled in double first and 2.675 * 100 is
// exactly 267.5 (Python: 2.675*100 == 267.5), which rounds away to 2.68.
TEST(RoundToDecimals, HalfAwayFromZero) {
    // The order k counts decimals, and a negative one rounds left of the point. -1250 with k = -2
    // is scaled to -12.5, goes away from zero to -13 and comes back as -1300.
    const struct { double x; int k; double expected; } cases[] = {
        {1234.5, -1, 1230}, {1236, -1, 1240}, {-0.5, 0, -1},   {0.5, 0, 1},       {-2.5, 0, -3},
        {2.4, 0, 2},        {3.14159, 2, 3.14}, {2.675, 2, 2.68}, {-1250, -2, -1300}, {0.000123456, 5, 0.00012},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, DecimalFactor(c.k)), c.expected) << c.x << " to " << c.k;
    // Too large for a 64-bit integer once scaled: kept, so the infinite marks stay.
    EXPECT_EQ(RoundToDecimals(1e100, DecimalFactor(2)), 1e100);
    // Scaling by 0.001 still leaves -1e97, far outside the 64-bit range.
    EXPECT_EQ(RoundToDecimals(-1e100, DecimalFactor(-3)), -1e100);
    // Just past the limit: the largest signed 64-bit integer is about 9.223e18.
    EXPECT_EQ(RoundToDecimals(9.3e18, 1), 9.3e18);
}

// 1e22 is the largest power of ten a double holds exactly, so equality may be asked for. With an
// order of two billion the result is already infinity or 0, and a loop making one multiplication
// per order would take far too long to get there.
TEST(DecimalFactor, ExactPowersAndAWildOrderStaysCheap) {
    EXPECT_EQ(DecimalFactor(0), 1.0);
    EXPECT_EQ(DecimalFactor(22), 1e22);
    EXPECT_EQ(DecimalFactor(-1), 0.1);
    EXPECT_TRUE(std::isinf(DecimalFactor(2000000000)));
    EXPECT_EQ(DecimalFactor(-2000000000), 0.0);
}

TEST(RoundToMultipleInRange, OnlyCellsInsideActiveBounds) {
    // The step is 1 and the bounds are 0 and 10. With active bounds a value moves only if half a
    // step on either side of it stays inside: 0.4 - 0.5 falls below 0 and 9.6 + 0.5 passes 10, so
    // both stay, while 0.6 and 9.4 round.
    const struct { double x; int active; double expected; } cases[] = {
        {0.4, 1, 0.4}, {0.6, 1, 1}, {9.6, 1, 9.6}, {9.4, 1, 9},
        {0.4, 0, 0},   {0.6, 0, 1}, {9.6, 0, 10},  {9.4, 0, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToMultipleInRange(c.x, 1, 0, c.active, 10, c.active), c.expected) << c.x;
    // Only 1 counts as active.
    EXPECT_EQ(RoundToMultipleInRange(0.4, 1, 0, 2, 10, 2), 0);
}

// Exact records stay exact, intervals round bound by bound, infinite marks stay.
TEST(Roundings, ApplyToEveryKindOfRecord) {
    // An interval, an exact value, one record open to the right and one open to the left. The
    // second has weight 2, so that a weight lost or reset on the way would show.
    const std::vector<Observation> records = {
        Observation(1, 0.74, 1.26, 1), Observation(2, 1.3, 1.3, 2), Observation(3, 2.2, 1e100, 1),
        Observation(4, -1e100, -0.8, 1),
    };
    struct Case {
        const char* what;
        std::unique_ptr<Transform> transform;
        std::vector<std::pair<double, double>> expected;
    };
    // T3 takes 0.74 to 0.5 and 1.26 to 1.5. T2 with no decimals takes both to 1, so an interval
    // may shrink to a point. T4 leaves 2.2 and -0.8 alone because they lie outside its active
    // bounds 0 and 2.
    Case cases[3] = {
        {"T3 0.5", std::make_unique<TMultiple>(nullptr, 0.5), {{0.5, 1.5}, {1.5, 1.5}, {2, 1e100}, {-1e100, -1}}},
        {"T2 0", std::make_unique<TSignificant>(nullptr, 0), {{1, 1}, {1, 1}, {2, 1e100}, {-1e100, -1}}},
        {"T4 0.5 [0?, 2?]", std::make_unique<TMultipleRange>(nullptr, 0.5, 0, 1, 2, 1),
         {{0.5, 1.5}, {1.5, 1.5}, {2.2, 1e100}, {-1e100, -0.8}}},
    };
    for (auto& c : cases) {
        auto sample = MakeSample(records);
        EXPECT_TRUE(c.transform->Apply(sample.get()));
        const auto out = Records(*sample);
        ASSERT_EQ(out.size(), 4u);
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].left, c.expected[i].first) << c.what << " record " << i;
            EXPECT_EQ(out[i].right, c.expected[i].second) << c.what << " record " << i;
            EXPECT_EQ(out[i].weight, records[i].weight);
            EXPECT_EQ(out[i].order, records[i].order);
        }
    }
}

// Step 1 with the left bound 0.7 active: 1.19 lies in a cell reaching past
// the bound and stays, 1.2 rounds to 1. An interval with those bounds keeps
// its own rather than come out reversed; the others round as before.
TEST(Roundings, NoIntervalComesOutReversed) {
    // The test is made around the value itself: 1.19 - 0.5 = 0.69 is below 0.7, but 1.2 - 0.5 =
    // 0.7 is not. Rounded separately, the first record would become 1.19 to 1.
    const std::vector<Observation> records = {Observation(1, 1.19, 1.2, 1), Observation(2, 1.3, 2.6, 1),
                                              Observation(3, 1.19, 1.19, 1), Observation(4, 0.9, 1.6, 1)};
    auto sample = MakeSample(records);
    TMultipleRange(nullptr, 1, 0.7, 1, 10, 0).Apply(sample.get());
    // In the last record 0.9 stays, since 0.4 is below the bound, and 1.6 becomes 2. The bounds
    // are still in order, so this half-rounded interval is accepted.
    const std::vector<std::pair<double, double>> expected = {{1.19, 1.2}, {1, 3}, {1.19, 1.19}, {0.9, 2}};
    const auto out = Records(*sample);
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].left, expected[i].first) << "record " << i;
        EXPECT_EQ(out[i].right, expected[i].second) << "record " << i;
        EXPECT_LE(out[i].left, out[i].right) << "record " << i;
    }
}

TEST(Roundings, InnerFirstAndZeroStepKeepsInnerResult) {
    // Shift by 0.3 first, then round to halves: 1 -> 1.3 -> 1.5.
    auto trend = [] { return new TTrend(0, 100, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };
    auto sample = MakeSample(Exact({1, 2.1}));
    // The second value goes 2.1 -> 2.4 -> 2.5. Every wrapper needs its own trend, as it frees the
    // one it was given.
    TMultiple(trend(), 0.5).Apply(sample.get());
    EXPECT_EQ(sample->xi(0).left, 1.5);
    EXPECT_EQ(sample->xi(1).left, 2.5);

    sample = MakeSample(Exact({1, 2.1}));
    // With step 0 there is no rounding, but the inner shift must still take place.
    TMultipleRange(trend(), 0, 0, 0, 0, 0).Apply(sample.get());
    EXPECT_DOUBLE_EQ(sample->xi(0).left, 1.3);
    EXPECT_DOUBLE_EQ(sample->xi(1).left, 2.4);
    // Both bounds must go through the same arithmetic and come out identical, or an exact record
    // would turn into an interval.
    EXPECT_EQ(sample->xi(1).right, sample->xi(1).left);
}

TEST(Roundings, ChangeASampleKeptOnDisk) {
    auto sample = MakeSample(Exact({0.26, 1.74, 3.1}), false, "disk.dat");
    ASSERT_TRUE(sample->IsLoaded());
    // Makes sure the records really are outside memory; otherwise the test would only repeat the
    // ordinary case.
    ASSERT_FALSE(sample->HasRecordsInMemory());
    TSignificant(new TNoTransform(), 0).Apply(sample.get());
    EXPECT_EQ(sample->xi(0).left, 0);
    EXPECT_EQ(sample->xi(1).left, 2);
    EXPECT_EQ(sample->xi(2).right, 3);
}

TEST(Roundings, ParametersAreNumberedAcrossTheNesting) {
    // Numbering starts with the innermost transform: 0 is the inner step 0.25, 1 the own step 0.5,
    // 2 and 3 the left and right bounds. The state of a bound is its active flag.
    TMultipleRange t(new TMultiple(new TNoTransform(), 0.25), 0.5, 1, 1, 2, 0);
    ASSERT_EQ(t.ParamCount(), 4);
    const double values[] = {0.25, 0.5, 1, 2};
    const int kinds[] = {524288, 524288, 4, 8};
    const int states[] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.GetParam(i), values[i]) << i;
        EXPECT_EQ(t.ParamKind(i), kinds[i]) << i;
        EXPECT_EQ(t.GetParamState(i), states[i]) << i;
    }
    // An index outside the range reads as 0 instead of failing.
    EXPECT_EQ(t.GetParam(4), 0);
    EXPECT_EQ(t.ParamKind(-1), 0);
    EXPECT_EQ(Transform::ParamKindText(t, 2), "усечения слева");
    EXPECT_EQ(Transform::ParamStateText(t, 2), "оценивается");

    t.SetParam(0, 0.1);
    t.SetParamState(3, 1);
    // A write outside the range must disturb neither of the two values just set.
    t.SetParam(-1, 7);
    EXPECT_EQ(dynamic_cast<const TMultiple*>(t.Inner())->Step(), 0.1);
    EXPECT_EQ(t.RightActive(), 1);

    TSignificant s(nullptr, 3);
    EXPECT_EQ(s.ParamCount(), 1);
    s.SetParam(5, -2.9);  // any own index sets k, truncated toward zero
    EXPECT_EQ(s.Digits(), -2);
    EXPECT_EQ(s.ParamKind(0), 262144);
    // Too large for a 32-bit integer; the stored order has to end up invalid, not wrapped round to
    // some acceptable number.
    s.SetParam(0, 1e12);
    EXPECT_EQ(s.ParamValid(0), 0);
    s.SetParam(0, 20);
    EXPECT_EQ(s.ParamValid(0), 1);

    // One negative step makes the whole transform invalid, while the other parameters are still
    // judged on their own.
    t.SetParam(1, -0.5);
    EXPECT_EQ(t.ParamValid(1), 0);
    EXPECT_EQ(t.AllParamsValid(), 0);
    EXPECT_EQ(t.ParamValid(2), 1);
}

TEST(Roundings, ClonesAreDeepAndKeepTheClassCode) {
    TMultipleRange t(new TSignificant(new TNoTransform(), 2), 0.5, 1, 1, 2, 0);
    std::unique_ptr<Transform> c(t.Clone());
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->Code(), "T4");
    EXPECT_EQ(c->ToText(), t.ToText());
    // Parameter 0 belongs to the inner transform, so this would show up in t if the clone shared
    // it.
    c->SetParam(0, 5);
    EXPECT_EQ(t.GetParam(0), 2);
    // The cast to a reference throws if the clone is of another class, so the line also checks its
    // type.
    const auto* inner = dynamic_cast<const TWrapper*>(dynamic_cast<TMultipleRange&>(*c).Inner());
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, t.Inner());
}

TEST(Roundings, NamesAndDescriptions) {
    TMultiple overIdentity(new TNoTransform(), 0.5);
    EXPECT_EQ(overIdentity.Name(1), "Кратн. Исх");
    EXPECT_EQ(overIdentity.Name(0), "Кратности Исходное");
    EXPECT_EQ(overIdentity.Description(1), "Исх кратн. 0.5");
    EXPECT_EQ(overIdentity.Description(0), "Исходное кратных 0.5");
    // With no inner transform the long description begins with a capital letter, since no inner
    // text comes before it.
    EXPECT_EQ(TMultiple(nullptr, 0.5).Description(1), " кратн. 0.5");
    EXPECT_EQ(TMultiple(nullptr, 0.5).Description(0), "Кратных 0.5");

    TSignificant bare(nullptr, 2);
    EXPECT_EQ(bare.Description(1), "");
    EXPECT_EQ(bare.Description(0), "Значимых цифр 2");
    EXPECT_EQ(bare.Name(1), "Зн.з.");
    TSignificant overIdentity2(new TNoTransform(), -1);
    EXPECT_EQ(overIdentity2.Description(1), "Исх зн.ц. -1");
    EXPECT_EQ(overIdentity2.Description(0), "Исходное значимых цифр -1");

    // The names here join the inner name without a space, unlike the long name of TMultiple.
    TMultipleRange range(new TNoTransform(), 0.25, 0, 1, 1, 1);
    EXPECT_EQ(range.Name(1), "Кратн.инт.Исх");
    EXPECT_EQ(range.Name(0), "Кратности интервалИсходное");
    EXPECT_EQ(range.Description(0), "Исходное кратных 0.25");

    // A trend's description is a parameter list: the step joins it.
    TMultiple overTrend(new TTrend(0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0.5);
    // The step goes inside the closing bracket in its short form, 0.5, next to the trend's
    // four-decimal numbers.
    EXPECT_EQ(overTrend.Description(1),
              "Тр1(0.0000, 100.0000,0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, "
              "0.0000, 0.0000, 0.0000,0.5)");
}

}  // namespace
