// The shift and scale wrappers: values against an independent normal law,
// parameter numbering, bounds and kinds, texts, descriptions, clones and the
// tabulated grouping they pass through.

#include "core/Log.h"
#include "distributions/D0Uniform.h"
#include "distributions/D1Exponential.h"
#include "distributions/D9Normal.h"
#include "distributions/DReflection.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Law = std::unique_ptr<Distribution>;

// A law without parameters that answers every grouping question with point
// k + 0.25 and remembers the masks it was asked with.
class GroupingProbe : public Distribution {
public:
    explicit GroupingProbe(std::string shortName = "P") : shortName_(std::move(shortName)) {}
    std::string GetName(int shortForm) const override { return shortForm ? shortName_ : "Проба"; }
    int HasOptimalGrouping(int, int estimatedMask) const override
    {
        masks.push_back(estimatedMask);
        return 1;
    }
    double OptimalGroupingPoint(int k, int, int estimatedMask) const override
    {
        masks.push_back(estimatedMask);
        return k + 0.25;
    }
    mutable std::vector<int> masks;

private:
    std::string shortName_;
};

TEST(ShiftScale, ShiftOverScaleOfStandardNormalIsTheNormalLaw)
{
    // /usr/bin/python3: scipy.stats.norm(loc=-1.3, scale=2.5).cdf(x), .pdf(x) (scipy 1.10.1)
    struct Row {
        double x, cdf, density;
    };
    const Row rows[] = {
        {-6.0, 0.03005403896119977, 0.02725742644041782},
        {-1.3, 0.5, 0.15957691216057307},
        {0.7, 0.7881446014166034, 0.11587662110459311},
        {4.0, 0.9829969773523672, 0.01686644278470812},
    };
    const DShift law(new DScale(new D9(), 2.5, 0), -1.3, 0);
    for (const Row& r : rows) {
        EXPECT_NEAR(law.Cdf(r.x), r.cdf, 1e-14) << r.x;
        EXPECT_NEAR(law.CheckedCdf(r.x), r.cdf, 1e-14) << r.x;
        EXPECT_NEAR(law.Density(r.x), r.density, 1e-15) << r.x;
        // Inversion stops within 1e-10 in probability.
        EXPECT_NEAR(law.Quantile(r.cdf), r.x, 1e-8) << r.x;
    }
}

TEST(ShiftScale, ParametersAreNumberedInnerFirst)
{
    DShift law(new DScale(new D9(), 2, 1), 3, 0);
    EXPECT_EQ(law.GetParameterCount(), 2);
    EXPECT_EQ(law.GetParameter(0), 2);
    EXPECT_EQ(law.GetParameter(1), 3);
    EXPECT_EQ(law.GetParameter(7), 3); // every index from n on is the shift
    EXPECT_EQ(law.GetEstimated(0), 1);
    EXPECT_EQ(law.GetEstimated(1), 0);
    EXPECT_EQ(law.GetParameterKind(0), kScaleKind);
    EXPECT_EQ(law.GetParameterKind(1), kShiftKind);

    law.SetParameter(0, 4); // reaches the inner scale
    EXPECT_EQ(law.Inner().GetParameter(0), 4);
    EXPECT_NEAR(law.Cdf(7), 0.5 * std::erfc(-1 / std::sqrt(2.0)), 1e-15);
    law.SetParameter(5, -1);
    EXPECT_EQ(law.GetParameter(1), -1);
    law.SetEstimated(1, 1);
    law.SetEstimated(0, 0);
    EXPECT_EQ(law.EstimatedParameterCount(), 1);
    EXPECT_EQ(law.Inner().GetEstimated(0), 0);
}

TEST(ShiftScale, ScaleRuleAppliesAtConstructionAndCloneButNotToSetParameter)
{
    for (double s : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        const DScale law(new D9(), s, 0);
        EXPECT_EQ(law.GetParameter(0), 0.9) << s;
    }
    DScale law(new D9(), 2, 0);
    EXPECT_EQ(law.ParameterValid(0), 1);
    law.SetParameter(0, -2);
    EXPECT_EQ(law.GetParameter(0), -2); // stored exactly as passed
    EXPECT_EQ(law.ParameterValid(0), 0);
    EXPECT_EQ(law.AreParametersValid(), 0);
    const Law clone(law.Clone());
    EXPECT_EQ(clone->GetParameter(0), 0.9);
    EXPECT_EQ(clone->ParameterValid(0), 1);
    law.SetParameter(0, 1e-8);
    EXPECT_EQ(law.ParameterValid(0), 0);
    law.SetParameter(0, 2e-8);
    EXPECT_EQ(law.ParameterValid(0), 1);
}

TEST(ShiftScale, BoundsKindsAndDomains)
{
    const DShift exp3(new D1(), 3, 0);
    EXPECT_EQ(exp3.GetLowerBound(), 3);
    EXPECT_EQ(exp3.GetUpperBound(), 1e100);
    EXPECT_EQ(exp3.GetParameterKind(0), kLowerThresholdKind);
    EXPECT_EQ(exp3.GetDomainKind(), kPositiveHalfLine);
    EXPECT_EQ(exp3.CheckedCdf(2), 0);
    EXPECT_EQ(exp3.CheckedDensity(2), 0);
    EXPECT_EQ(exp3.GetParameterLowerBound(0), -1e100);
    EXPECT_EQ(exp3.GetParameterUpperBound(0), 1e100);
    EXPECT_EQ(exp3.ParameterValid(0), 1);
    // The domain kind is the inner law's even where the shift moves it.
    EXPECT_EQ(DShift(new D1(), -5, 0).GetDomainKind(), kPositiveHalfLine);
    EXPECT_EQ(DShift(new D9(), 1, 0).GetParameterKind(0), kShiftKind);
    EXPECT_EQ(DShift(new DReflection(new D1()), 1, 0).GetParameterKind(0), kUpperThresholdKind);

    const DScale uniform2(new D0(), 2, 0);
    EXPECT_EQ(uniform2.GetLowerBound(), 0);
    EXPECT_EQ(uniform2.GetUpperBound(), 2);
    EXPECT_EQ(uniform2.GetParameterKind(0), kBoundedScaleKind);
    const DScale normal2(new D9(), 2, 0);
    EXPECT_EQ(normal2.GetParameterKind(0), kScaleKind);
    EXPECT_EQ(normal2.GetLowerBound(), -1e100);
    EXPECT_EQ(normal2.GetUpperBound(), 1e100);
    EXPECT_EQ(normal2.GetParameterLowerBound(0), 1e-20);
    EXPECT_EQ(normal2.GetParameterUpperBound(0), 1e100);
    EXPECT_EQ(DScale(new DShift(new D0(), -3, 0), 2, 0).GetLowerBound(), -6);
}

TEST(ShiftScale, ExponentialScaleSecondDerivativeHasItsClosedForm)
{
    // d2F/ds2 of F = 1 - exp(-x/s) is y e^-y (2 - y) / s^2 at y = x / s.
    const DScale law(new D1(), 1.5, 0);
    for (double x : {0.5, 3.0, 6.0}) {
        const double y = x / 1.5;
        EXPECT_NEAR(law.CdfSecondDerivative(0, 0, x), y * std::exp(-y) * (2 - y) / 2.25, 1e-15) << x;
    }
}

TEST(ShiftScale, TextsNestAndMarkEstimatedValues)
{
    const DShift law(new DScale(new D9(), 3, 0), 2, 1);
    EXPECT_EQ(law.GetText(), "Shift(Scale(D9(),3.000000000000000000),2.000000000000000000?)");
    EXPECT_EQ(DScale(new D1(), 0.25, 0).GetText(), "Scale(D1(),0.250000000000000000)");
    // A value the 18 decimals would lose is written so that it reads back.
    EXPECT_EQ(DShift(new D9(), 1e-30, 0).GetText(), "Shift(D9(),1e-30)");
}

TEST(ShiftScale, NamesAndDescriptions)
{
    const DShift normal(new DScale(new D9(), 1, 0), 0, 0);
    EXPECT_EQ(normal.GetName(1), "N");
    EXPECT_EQ(normal.GetName(0), "Нормальное");
    EXPECT_EQ(normal.GetDescription(1), "N(0.0000,1.0000)");
    EXPECT_EQ(normal.GetDescription(0), "Нормальное с масштабом 1.0000 со сдвигом 0.0000");
    // A short description ending in ")" keeps one pair of brackets.
    EXPECT_EQ(DScale(new DShift(new DScale(new D9(), 2, 0), 1, 0), 3, 0).GetDescription(1), "N(1.0000,2.0000,3.0000)");
    // Three parameters: no name(m,s) form.
    EXPECT_EQ(DShift(new DScale(new DShift(new D9(), 0.5, 0), 2, 0), 1, 0).GetDescription(1),
              "N со сдв. 0.5000 с масш. 2.0000 со сдв. 1.0000");
    EXPECT_EQ(DScale(new D1(), 12.5, 0).GetDescription(1), "Эксп с масш. 12.5000");
}

TEST(ShiftScale, ClonesAreDeepAndIndependent)
{
    DShift law(new DScale(new D9(), 2, 1), 3, 0);
    law.SetCode("Мой");
    const Law clone(law.Clone());
    EXPECT_STREQ(clone->GetCode(), "DShift");
    EXPECT_EQ(clone->GetText(), law.GetText());
    clone->SetParameter(0, 5);
    clone->SetParameter(1, -1);
    EXPECT_EQ(law.GetParameter(0), 2);
    EXPECT_EQ(law.GetParameter(1), 3);
    EXPECT_EQ(clone->GetParameter(0), 5);
}

TEST(ShiftScale, LogThresholdReachesTheInnerLaw)
{
    LogConfig config;
    DShift law(new DScale(new D9(), 2, 0), 3, 0);
    law.SetLogConfig(&config);
    EXPECT_EQ(law.GetLogConfig(), &config);
    EXPECT_EQ(law.Inner().GetLogConfig(), &config);
    EXPECT_EQ(static_cast<DScale&>(law.Inner()).Inner().GetLogConfig(), &config);
}

TEST(ShiftScale, GroupingMasksCollectTheEstimatedBitsOnTheWayDown)
{
    struct Row {
        int shiftEstimated, scaleEstimated, callerMask, innerMask;
    };
    const Row rows[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {1, 1, 0, 3}, {0, 0, 2, 2}};
    for (const Row& r : rows) {
        auto* probe = new GroupingProbe();
        const DScale law(new DShift(probe, 1.5, r.shiftEstimated), 2, r.scaleEstimated);
        EXPECT_EQ(law.HasOptimalGrouping(3, r.callerMask), 1);
        EXPECT_EQ(law.OptimalGroupingPoint(1, 3, r.callerMask), (1.25 + 1.5) * 2);
        EXPECT_EQ(probe->masks, std::vector<int>({r.innerMask, r.innerMask}));
    }
}

TEST(ShiftScale, GroupingPointsAreMovedAndScaledForEveryInnerLaw)
{
    // The shift table of the normal law, moved by 10.
    const DShift normal(new D9(), 10, 1);
    EXPECT_EQ(normal.HasOptimalGrouping(3, 0), 1);
    EXPECT_NEAR(normal.OptimalGroupingPoint(0, 3, 0), 10 - 0.9816, 1e-12);
    EXPECT_NEAR(normal.OptimalGroupingPoint(2, 3, 0), 10 + 0.9816, 1e-12);
    // The exponential law's point for one boundary, scaled by 2.
    EXPECT_NEAR(DScale(new D1(), 2, 1).OptimalGroupingPoint(0, 1, 0), 2 * 1.5936, 1e-12);
    // The Weibull law gives its points on its own scale like every other law.
    EXPECT_EQ(DScale(new GroupingProbe("Вей"), 2, 0).OptimalGroupingPoint(1, 3, 0), 2.5);
    EXPECT_EQ(DShift(new D1(), 0, 1).HasOptimalGrouping(1, 0), 0); // no table for a shift alone
}

} // namespace
