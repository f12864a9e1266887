// Scaled, shifted and reflected views of a sample: mapped records, bounds
// that keep infinity, a parameter that maps again, and the view as a real
// sample of the mapped data (order, moments, empirical law).

#include "samples/SScale.h"
#include "samples/SShift.h"
#include "samples/STrans.h"
#include "tests/samples/SampleTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace sampletest;

namespace {

constexpr double inf = 1e100;

Sample* Make(std::vector<Observation> records, std::int32_t type = SampleType::Exact, double lower = -inf,
             double upper = inf) {
    SampleHeader header = HeaderOfType(type);
    header.lower = lower;
    header.upper = upper;
    return new Sample(header, records);
}

std::vector<double> Ordered(const Sample& s) {
    std::vector<double> values;
    for (int i = 0; i < s.Count(); ++i) values.push_back(s.OrderedXa(i));
    return values;
}

TEST(SampleView, RecordsReadAndWrittenThroughTheMap) {
    {
        SScale view(Make(ExactRecords({1, 2})), 2, 0);
        EXPECT_EQ(view.xa(0), 2);
        EXPECT_EQ(view.xb(1), 4);
        view.xa(0, 10);
        EXPECT_EQ(view.xa(0), 10);
        EXPECT_EQ(view.xb(0), 2);  // the right bound stays 1 unmapped
        // the left bound is kept as 5: a new scale maps it again
        view.SetParameter(1, 3);
        EXPECT_EQ(view.xa(0), 15);
        EXPECT_EQ(view.xb(0), 3);
        EXPECT_EQ(view.xa(1), 6);
    }
    {
        SShift view(Make({Rec(0, 3)}, SampleType::Segment), -1, 0);
        EXPECT_EQ(view.xa(0), -1);
        EXPECT_EQ(view.xb(0), 2);
        const Observation given(4, 5, 6, 2);
        view.xi(0, given);
        EXPECT_EQ(given.left, 5);
        EXPECT_EQ(given.right, 6);
        EXPECT_EQ(view.xi(0).left, 5);
        EXPECT_EQ(view.xi(0).weight, 2);
        view.SetParameter(1, 0);  // stored unmapped as [6, 7]
        EXPECT_EQ(view.xa(0), 6);
        EXPECT_EQ(view.xb(0), 7);
    }
    {
        STrans view(Make({Rec(1, 3), Rec(2, inf)}, SampleType::Segment));
        EXPECT_EQ(view.xa(0), -3);
        EXPECT_EQ(view.xb(0), -1);
        EXPECT_EQ(view.xa(1), -inf);
        EXPECT_EQ(view.xb(1), -2);
        EXPECT_EQ(view.xt(1), Observation::KindLeftCensored);
        EXPECT_EQ(view.xc(0), -2);
        view.xa(0, -7);  // the unmapped right bound becomes 7
        EXPECT_EQ(view.xi(0).left, -7);
        EXPECT_EQ(view.xb(0), -1);
    }
    // a bad index is the sample's own message and changes nothing
    LogConfig log;
    SShift view(Make(ExactRecords({1})), 1, 0);
    view.Sample::SetLogConfig(&log);
    const std::size_t from = LogText().size();
    view.xa(1, 5);
    view.xi(-1, Observation(0, 1, 1, 1));
    EXPECT_EQ(LogCount("xa(set): Выход индекса за границы массива", from), 1);
    EXPECT_EQ(LogCount("xi(set): Выход индекса за границы массива", from), 1);
    EXPECT_EQ(view.xa(0), 2);
}

TEST(SampleView, BoundsKeepInfinityOnBothSides) {
    struct Case {
        int kind;  // 0 scale, 1 shift, 2 reflection
        double own, lower, upper, expectLower, expectUpper;
    };
    const Case cases[] = {
        {2, 0, 1, 5, -5, -1},
        {2, 0, -inf, 5, -5, inf},
        {2, 0, -5e100, 1, -1, inf},
        {0, 3, -inf, 4, -inf, 12},
        {0, 0.5, 2, 8e100, 1, inf},
        {1, -1, 0, inf, -1, inf},
    };
    for (const Case& c : cases) {
        Sample* source = Make(ExactRecords({2, 3}), SampleType::Exact, c.lower, c.upper);
        std::unique_ptr<Sample> view;
        Distribution* law;
        if (c.kind == 0) {
            auto* v = new SScale(source, c.own, 0);
            view.reset(v);
            law = static_cast<DScale*>(v);
        } else if (c.kind == 1) {
            auto* v = new SShift(source, c.own, 0);
            view.reset(v);
            law = static_cast<DShift*>(v);
        } else {
            auto* v = new STrans(source);
            view.reset(v);
            law = static_cast<DReflection*>(v);
        }
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.lower << " " << c.upper);
        EXPECT_EQ(view->GetLowerBound(), c.expectLower);
        EXPECT_EQ(view->GetUpperBound(), c.expectUpper);
        EXPECT_EQ(law->GetLowerBound(), c.expectLower);
        EXPECT_EQ(law->GetUpperBound(), c.expectUpper);
        EXPECT_EQ(view->Header().lower, c.expectLower);
        EXPECT_EQ(view->Header().upper, c.expectUpper);
    }
    // the bounds follow the parameter however often it changes, from
    // either side
    SScale view(Make(ExactRecords({2}), SampleType::Exact, 1, 4), 2, 0);
    for (const double s : {3.0, 0.1, 7.0}) {
        static_cast<DScale&>(view).SetParameter(1, s);
        EXPECT_DOUBLE_EQ(view.GetLowerBound(), s);
        EXPECT_DOUBLE_EQ(view.Header().upper, 4 * s);
        EXPECT_DOUBLE_EQ(view.xa(0), 2 * s);
    }
}

TEST(SampleView, IsARealSampleOfTheMappedValues) {
    // Shift(Scale(x, 2), 1.5) of x = 3, -1, 4, 1, 5 (mean 2.4, variance 5.8)
    SShift view(new SScale(Make(ExactRecords({3, -1, 4, 1, 5})), 2, 0), 1.5, 0);
    EXPECT_DOUBLE_EQ(view.Mean(), 2 * 2.4 + 1.5);
    EXPECT_DOUBLE_EQ(view.Variance(), 4 * 5.8);
    EXPECT_EQ(Ordered(view), (std::vector<double>{-0.5, 3.5, 7.5, 9.5, 11.5}));
    EXPECT_DOUBLE_EQ(view.IntervalQuantile(0.5), 7.5);

    // a reflection reverses the order; its empirical law mirrors the source's
    Sample* source = Make(ExactRecords({1, 5, 2, 2.5}));
    STrans mirror(source);
    const Sample& mirrored = mirror;
    EXPECT_EQ(Ordered(mirror), (std::vector<double>{-5, -2.5, -2, -1}));
    EXPECT_DOUBLE_EQ(mirror.Mean(), -source->Mean());
    EXPECT_DOUBLE_EQ(mirror.Variance(), source->Variance());
    for (const double x : {-4.0, -2.2, 0.0, 1.5}) {
        EXPECT_NEAR(mirrored.Cdf(x), 1 - source->Cdf(-x), 1e-12);
        EXPECT_NEAR(mirrored.Density(x), source->Density(-x), 1e-12);
        // the composite side is the reflected law of the source
        EXPECT_NEAR(static_cast<DReflection&>(mirror).Cdf(x), mirrored.Cdf(x), 1e-12);
    }

    // a clone is a plain sample of the records as the view presents them
    std::unique_ptr<Sample> clone(static_cast<Sample&>(view).Clone());
    EXPECT_EQ(dynamic_cast<SShift*>(clone.get()), nullptr);
    EXPECT_EQ(Ordered(*clone), Ordered(view));

    // moments and order follow a changed parameter, and come back exactly
    view.SetParameter(2, -10);
    EXPECT_DOUBLE_EQ(view.Mean(), 4.8 - 10);
    EXPECT_EQ(view.OrderedXa(0), -12);
    view.SetParameter(2, 1.5);
    EXPECT_EQ(Ordered(view), (std::vector<double>{-0.5, 3.5, 7.5, 9.5, 11.5}));
}

TEST(SampleView, CensoredRecordsAndTypes) {
    // (-inf, 2] of weight 3 with exact 4, 6: reflected, [-2, +inf) of weight 3 with -6, -4
    Sample* source = Make({Rec(-inf, 2, 3), Rec(4, 4), Rec(6, 6)}, SampleType::Cens_I_left, 2, 6);
    STrans view(source);
    EXPECT_EQ(view.Type(), SampleType::Cens_I_right);
    EXPECT_EQ(view.xt(0), Observation::KindRightCensored);
    EXPECT_EQ(view.xi(0).left, -2);
    EXPECT_EQ(view.xi(0).right, inf);
    EXPECT_EQ(view.OrderedXa(0), -6);
    EXPECT_EQ(view.OrderedXb(2), inf);
    EXPECT_DOUBLE_EQ(view.Mean(), -source->Mean());
    EXPECT_DOUBLE_EQ(view.Variance(), source->Variance());
    EXPECT_EQ(view.GetLowerBound(), -6);
    EXPECT_EQ(view.GetUpperBound(), -2);

    // a scale below 1 keeps a right-censored record censored
    SScale half(Make({Rec(2, inf), Rec(1, 1)}, SampleType::Cens_random_right), 0.5, 0);
    EXPECT_EQ(half.xa(0), 1);
    EXPECT_EQ(half.xb(0), inf);
    EXPECT_EQ(half.xt(0), Observation::KindRightCensored);
    // random right censoring reflected has no type of its own
    STrans left(Make({Rec(2, inf), Rec(1, 1)}, SampleType::Cens_random_right));
    EXPECT_EQ(left.Type(), SampleType::Segment);
    // the absolute error of measured values scales with them
    SampleHeader header = HeaderOfType(SampleType::Interval);
    header.abs_err = 0.5;
    SScale interval(new Sample(header, std::vector<Observation>{Rec(0.5, 1.5)}), 4, 0);
    EXPECT_EQ(interval.AbsoluteError(), 2);
    EXPECT_EQ(interval.xc(0), 4);
}

TEST(SampleView, ParametersNumberedInnerFirst) {
    SScale view(Make(ExactRecords({1, 2, 3})), 2, 1);
    DScale& law = view;
    const int inner = view.Source().GetParameterCount();
    ASSERT_GE(inner, 1);
    EXPECT_EQ(law.GetParameterCount(), inner + 1);
    EXPECT_EQ(law.GetParameter(inner), 2);
    EXPECT_EQ(law.GetEstimated(inner), 1);
    // an index below the source's count reaches the source's kernel
    view.SetParameter(0, 0.25);
    EXPECT_EQ(view.Source().GetParameter(0), 0.25);
    EXPECT_EQ(view.OrderedXa(2), 6);
    // the sample side's other parameter operations are its own kernel's
    EXPECT_EQ(static_cast<Sample&>(view).GetParameterCount(), view.Kernel()->GetParameterCount());
}

TEST(SampleView, OverASampleOnDiskOrNotLoaded) {
    MemoryLimit limit(2);
    Sample* source = new Sample(HeaderOfType(SampleType::Exact), ExactRecords({4, 1, 3}), "view_disk.dat", false);
    ASSERT_TRUE(source->IsLoaded());
    STrans view(source);
    ASSERT_TRUE(view.IsLoaded());
    EXPECT_FALSE(view.HasRecordsInMemory());
    EXPECT_EQ(Ordered(view), (std::vector<double>{-4, -3, -1}));

    // a source that failed to load gives a view that is not loaded either
    SShift none(new Sample("view_absent.dat", true), 1, 0);
    EXPECT_FALSE(none.IsLoaded());
}

}  // namespace
