// Left and right truncation: values against independent truncated laws, the
// behaviour at and beyond the truncation point, the parameter after the
// inner law's, the kept values at the point, and a truncation that leaves
// no probability.

#include "distributions/D0Uniform.h"
#include "distributions/D1Exponential.h"
#include "distributions/D2HalfNormal.h"
#include "distributions/D9Normal.h"
#include "distributions/DLeft.h"
#include "distributions/DReflection.h"
#include "distributions/DRight.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Law = std::unique_ptr<Distribution>;

Distribution* ShiftScaleNormal(double s, double m) { return new DShift(new DScale(new D9(), s, 0), m, 0); }

struct Row {
    double x, cdf, density;
};

void ExpectRows(const Distribution& law, std::initializer_list<Row> rows, const char* what)
{
    for (const Row& r : rows) {
        EXPECT_NEAR(law.Cdf(r.x), r.cdf, 1e-14) << what << " at " << r.x;
        EXPECT_NEAR(law.Density(r.x), r.density, 1e-14) << what << " at " << r.x;
    }
}

// The nine value operations at x, by every index up to count.
void ExpectAllZero(const Distribution& law, double x, bool cdfToo, int count)
{
    if (cdfToo) {
        EXPECT_EQ(law.Cdf(x), 0) << x;
    }
    EXPECT_EQ(law.Density(x), 0) << x;
    EXPECT_EQ(law.DensityDx(x), 0) << x;
    EXPECT_EQ(law.DensityDx2(x), 0) << x;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(law.CdfDerivative(i, x), 0) << x << " " << i;
        EXPECT_EQ(law.DensityDerivative(i, x), 0) << x << " " << i;
        EXPECT_EQ(law.DensityDxDerivative(i, x), 0) << x << " " << i;
        for (int j = 0; j < count; ++j) {
            EXPECT_EQ(law.CdfSecondDerivative(i, j, x), 0) << x << " " << i << " " << j;
            EXPECT_EQ(law.DensitySecondDerivative(i, j, x), 0) << x << " " << i << " " << j;
        }
    }
}

TEST(TruncatedLaws, AgainstIndependentTruncatedLaws)
{
    // /usr/bin/python3, scipy 1.10.1:
    // scipy.stats.truncnorm((-0.2-0.5)/1.5, inf, loc=0.5, scale=1.5).cdf(x), .pdf(x)
    ExpectRows(DLeft(ShiftScaleNormal(1.5, 0.5), -0.2, 0),
               {{0.0, 0.07220412704004495, 0.37018454003818896},
                {1.0, 0.4564087807148027, 0.37018454003818896},
                {3.0, 0.9296818925319317, 0.09757958532875328}},
               "Left");
    // scipy.stats.truncexpon(3/2, scale=2).cdf(x), .pdf(x)
    ExpectRows(DRight(new DScale(new D1(), 2, 0), 3, 0),
               {{0.5, 0.2847313740109383, 0.501242771388965},
                {1.5, 0.679178699175393, 0.3040191088067376},
                {2.9, 0.9852740737784934, 0.15097142150518741}},
               "Right");
}

TEST(TruncatedLaws, FarUpperTailKeepsItsLaw)
{
    // A half-normal law cut 8.3 deviations out, where 1 - G rounds to 0 but
    // the tail is 5.2e-17: the law kept is the normal law's beyond 8.3.
    // mpmath at 40 digits, with S = ncdf(-x): (S(8.3) - S(x)) / S(8.3),
    // S(x) / S(8.3) and npdf(x) / S(8.3) (scipy.stats.truncnorm(8.3, inf)
    // agrees to 3e-15).
    struct Tail {
        double x, cdf, survival, density;
    };
    const Tail tails[] = {
        {8.3, 0, 1, 8.4172139655036133},
        {8.35, 0.34432761566426623, 0.65567238433573383, 5.5512819914985556},
        {8.5, 0.81789630555793913, 0.18210369444206093, 1.5687496339253666},
        {9.0, 0.99783195987900908, 0.0021680401209908944, 0.019747643534618779},
        {10.0, 0.99999985362115196, 1.4637884799526725e-07, 1.4781472545362351e-06},
    };
    const DLeft law(new D2(), 8.3, 0);
    EXPECT_EQ(law.AreParametersValid(), 1);
    for (const Tail& t : tails) {
        EXPECT_NEAR(law.Cdf(t.x), t.cdf, 1e-12) << t.x;
        EXPECT_NEAR(law.Survival(t.x), t.survival, 1e-12 * t.survival) << t.x;
        EXPECT_NEAR(law.Density(t.x), t.density, 1e-12 * t.density) << t.x;
    }
    // mpmath: findroot of ncdf(-x) = ncdf(-8.3) / 2.
    EXPECT_NEAR(law.Quantile(0.5), 8.3819550915786307, 1e-9);
}

TEST(TruncatedLaws, LeftTruncationBelowAndAtItsPoint)
{
    const DLeft law(ShiftScaleNormal(1.5, 0.5), -0.2, 0);
    ExpectAllZero(law, -0.2000001, true, 3);
    ExpectAllZero(law, -5, true, 3);
    EXPECT_EQ(law.Cdf(-0.2), 0);
    EXPECT_GT(law.Density(-0.2), 0);
    EXPECT_EQ(law.GetLowerBound(), -0.2);
    EXPECT_EQ(law.GetUpperBound(), 1e100);
    // A point below the inner support changes nothing.
    const DLeft below(new D1(), -1, 0);
    EXPECT_EQ(below.GetLowerBound(), 0);
    for (double x : {0.0, 0.5, 3.0}) {
        EXPECT_NEAR(below.Cdf(x), D1().Cdf(x), 1e-16) << x;
        EXPECT_NEAR(below.Density(x), D1().Density(x), 1e-16) << x;
    }
}

TEST(TruncatedLaws, RightTruncationAboveAndAtItsPoint)
{
    const DRight law(ShiftScaleNormal(1.5, 0.5), 1.1, 0);
    EXPECT_EQ(law.Cdf(1.1000001), 1);
    EXPECT_EQ(law.Cdf(30), 1);
    ExpectAllZero(law, 1.1000001, false, 3);
    // At b itself the density is g(b)/G(b), while the slope's derivatives
    // and the second slope are 0.
    const double z = (1.1 - 0.5) / 1.5;
    const double g = std::exp(-z * z / 2) / std::sqrt(2 * 3.14159265358979323846) / 1.5;
    const double G = 0.5 * std::erfc(-z / std::sqrt(2.0));
    EXPECT_NEAR(law.Density(1.1), g / G, 1e-15);
    EXPECT_NEAR(law.Cdf(1.1), 1, 1e-15);
    EXPECT_NE(law.DensityDx(1.1), 0);
    EXPECT_EQ(law.DensityDx2(1.1), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(law.DensityDxDerivative(i, 1.1), 0) << i;
    EXPECT_EQ(law.GetUpperBound(), 1.1);
    EXPECT_EQ(law.GetLowerBound(), -1e100);
}

TEST(TruncatedLaws, TheTruncationPointIsTheLastParameter)
{
    DLeft left(ShiftScaleNormal(1.5, 0.5), -0.2, 1);
    EXPECT_EQ(left.GetParameterCount(), 3);
    EXPECT_EQ(left.GetParameter(2), -0.2);
    EXPECT_EQ(left.GetParameter(9), -0.2);
    EXPECT_EQ(left.GetParameterKind(2), kLeftCutKind);
    EXPECT_EQ(left.GetParameterKind(1), kShiftKind);
    EXPECT_EQ(left.GetEstimated(2), 1);
    EXPECT_EQ(left.ParameterValid(2), 1);
    EXPECT_EQ(left.GetParameterLowerBound(2), -0.2);
    EXPECT_EQ(left.GetParameterUpperBound(2), 1e100);
    left.SetEstimated(2, 0);
    EXPECT_EQ(left.EstimatedParameterCount(), 0);

    const DRight right(new D9(), 0.5, 0);
    EXPECT_EQ(right.GetParameterCount(), 1);
    EXPECT_EQ(right.GetParameterKind(0), kRightCutKind);
    EXPECT_EQ(right.ParameterValid(0), 1);
    EXPECT_EQ(right.GetParameterLowerBound(0), -1e100);
    EXPECT_EQ(right.GetParameterUpperBound(0), 0.5);
}

TEST(TruncatedLaws, ParameterChangesReachTheValuesAtThePoint)
{
    // The same law built afresh with the new values is the reference.
    DLeft law(ShiftScaleNormal(1.5, 0.5), -0.2, 0);
    law.SetParameter(2, 0.4);
    EXPECT_NEAR(law.Cdf(1), DLeft(ShiftScaleNormal(1.5, 0.5), 0.4, 0).Cdf(1), 1e-15);
    law.SetParameter(2, 0.4); // the same value again
    EXPECT_NEAR(law.Cdf(1), DLeft(ShiftScaleNormal(1.5, 0.5), 0.4, 0).Cdf(1), 1e-15);
    law.SetParameter(1, -0.3); // the inner shift moves G(a) too
    EXPECT_NEAR(law.Cdf(1), DLeft(ShiftScaleNormal(1.5, -0.3), 0.4, 0).Cdf(1), 1e-15);
    EXPECT_NEAR(law.CdfDerivative(2, 1), DLeft(ShiftScaleNormal(1.5, -0.3), 0.4, 0).CdfDerivative(2, 1), 1e-15);

    DRight right(ShiftScaleNormal(1.5, 0.5), 1.1, 0);
    right.SetParameter(0, 2.5);
    EXPECT_NEAR(right.Density(0), DRight(ShiftScaleNormal(2.5, 0.5), 1.1, 0).Density(0), 1e-15);
    right.SetParameter(1, 0.9); // the inner shift
    EXPECT_NEAR(right.Cdf(0.5), DRight(ShiftScaleNormal(2.5, 0.9), 1.1, 0).Cdf(0.5), 1e-15);

    // Saved values come back through the same path.
    right.SaveParameters();
    right.SetParameter(1, -2);
    right.RestoreParameters();
    EXPECT_NEAR(right.Cdf(0.5), DRight(ShiftScaleNormal(2.5, 0.9), 1.1, 0).Cdf(0.5), 1e-15);
}

TEST(TruncatedLaws, ClonesAreDeepAndIndependent)
{
    DRight law(ShiftScaleNormal(1.5, 0.5), 1.1, 1);
    law.SetCode("Мой");
    const Law clone(law.Clone());
    EXPECT_STREQ(clone->GetCode(), "DRight");
    EXPECT_EQ(clone->GetText(), law.GetText());
    EXPECT_EQ(clone->Cdf(0.3), law.Cdf(0.3));
    clone->SetParameter(2, 0.7);
    clone->SetParameter(0, 3);
    EXPECT_EQ(law.GetParameter(2), 1.1);
    EXPECT_EQ(law.GetParameter(0), 1.5);
    EXPECT_NEAR(law.Cdf(0.3), DRight(ShiftScaleNormal(1.5, 0.5), 1.1, 0).Cdf(0.3), 1e-15);
}

TEST(TruncatedLaws, DomainKinds)
{
    struct Case {
        Distribution* inner;
        int left, right;
    };
    const Case cases[] = {
        {new D9(), kPositiveHalfLine, kNegativeHalfLine},
        {new D1(), kPositiveHalfLine, kInterval},
        {new DReflection(new D1()), kInterval, kNegativeHalfLine},
        {new D0(), kInterval, kInterval},
    };
    for (const Case& c : cases) {
        const DLeft left(c.inner->Clone(), 0.5, 0);
        const DRight right(c.inner, 0.5, 0);
        EXPECT_EQ(left.GetDomainKind(), c.left) << left.GetText();
        EXPECT_EQ(right.GetDomainKind(), c.right) << right.GetText();
    }
}

TEST(TruncatedLaws, TextsAndNames)
{
    const DLeft left(new D9(), 0.5, 1);
    EXPECT_EQ(left.GetText(), "Left(D9(),0.500000000000000000?)");
    EXPECT_EQ(DRight(new DScale(new D1(), 2, 0), -1.25, 0).GetText(),
              "Right(Scale(D1(),2.000000000000000000),-1.250000000000000000)");
    EXPECT_EQ(left.GetName(1), "Усеч.сл. N");
    EXPECT_EQ(left.GetName(0), "Усечённое слева Нормальное");
    EXPECT_EQ(left.GetDescription(1), "Усеч.сл. (0.50) N");
    const DRight right(ShiftScaleNormal(2, 1), 3, 0);
    EXPECT_EQ(right.GetName(1), "Усеч.спр. N");
    EXPECT_EQ(right.GetName(0), "Усечённое справа Нормальное");
    EXPECT_EQ(right.GetDescription(1), "Усеч.спр. (3.00) N(1.0000,2.0000)");
    EXPECT_EQ(right.GetDescription(0), "Усечённое справа (3.00) Нормальное с масштабом 2.0000 со сдвигом 1.0000");
}

TEST(TruncatedLaws, TruncationThatLeavesNoProbabilityIsAnInvalidEmptyLaw)
{
    // Uniform on [0, 1] cut at or beyond its ends, and a normal law cut so far
    // out that its tail is 0 in double precision.
    Law cases[] = {
        Law(new DLeft(new D0(), 1, 0)),
        Law(new DLeft(new D0(), 3, 0)),
        Law(new DRight(new D0(), 0, 0)),
        Law(new DRight(new D1(), -2, 0)),
        Law(new DRight(new D9(), -40, 0)),
        Law(new DLeft(new D9(), 40, 0)),
        Law(new DLeft(ShiftScaleNormal(1, 0), 40, 0)),
    };
    for (const Law& law : cases) {
        const int n = law->GetParameterCount();
        const double t = law->GetParameter(n - 1);
        EXPECT_EQ(law->ParameterValid(n - 1), 0) << law->GetText();
        EXPECT_EQ(law->AreParametersValid(), 0) << law->GetText();
        // A step at the point, and no density anywhere.
        EXPECT_EQ(law->Cdf(t - 0.5), 0) << law->GetText();
        EXPECT_EQ(law->Cdf(t + 0.5), 1) << law->GetText();
        for (double x : {t - 0.5, t, t + 0.5})
            ExpectAllZero(*law, x, false, n);
        const double q = law->Quantile(0.5);
        EXPECT_TRUE(std::isfinite(q)) << law->GetText();
    }
    // Moving the point back to where there is probability makes it valid.
    DLeft law(new D0(), 1, 0);
    law.SetParameter(0, 0.5);
    EXPECT_EQ(law.AreParametersValid(), 1);
    EXPECT_NEAR(law.Cdf(0.75), 0.5, 1e-15);
    EXPECT_NEAR(law.Density(0.75), 2, 1e-15);
}

} // namespace
