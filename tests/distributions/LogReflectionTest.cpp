// The logarithmic wrappers and the reflected law: values against independent
// laws, their bounds, kinds, texts and names.

#include "distributions/D0Uniform.h"
#include "distributions/D1Exponential.h"
#include "distributions/D9Normal.h"
#include "distributions/DLg.h"
#include "distributions/DLn.h"
#include "distributions/DReflection.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "TestLaws.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Law = std::unique_ptr<Distribution>;

// The law of m + s*Z for a standard normal Z. The scale sits inside the shift, so parameter 0 is s
// and parameter 1 is m. The tests pass the raw pointer straight to a wrapper and never delete it.
Distribution* ShiftScaleNormal(double s, double m) { return new DShift(new DScale(new D9(), s, 0), m, 0); }

struct Row {
    double x, cdf, density;
};

// The tolerance is absolute, so a small density is held to fewer significant digits than a cdf
// near 1.
void ExpectRows(const Distribution& law, std::initializer_list<Row> rows, const char* what)
{
    for (const Row& r : rows) {
        EXPECT_NEAR(law.Cdf(r.x), r.cdf, 1e-14) << what << " at " << r.x;
        EXPECT_NEAR(law.Density(r.x), r.density, 1e-14) << what << " at " << r.x;
    }
}

TEST(LogLaws, LogNormalLawsInBothBases)
{
    // /usr/bin/python3, scipy 1.10.1: scipy.stats.lognorm(0.6, scale=exp(0.4)).cdf(x), .pdf(x)
    ExpectRows(DLn(ShiftScaleNormal(0.6, 0.4)),
               {{0.5, 0.03423417206784964, 0.252928778517685},
                {1.5, 0.5036337209068292, 0.443250812908728},
                {4.0, 0.9498937121165059, 0.04304600568696543}},
               "Ln");
    // scipy.stats.lognorm(0.3*log(10), scale=10**0.2).cdf(x), .pdf(x)
    ExpectRows(DLg(ShiftScaleNormal(0.3, 0.2)),
               {{0.7, 0.11840327908015291, 0.4098043373834134},
                {2.0, 0.6318535931062552, 0.2728450455369454},
                {5.0, 0.9518671326253505, 0.02896669170034234}},
               "Lg");
    // Over the standard normal law: scipy.stats.norm.pdf(0), log10(e)*norm.pdf(0), norm.cdf(1).
    EXPECT_NEAR(DLn(new D9()).Density(1), 0.3989422804014327, 1e-15);
    // ln 1 = 0, so the value is that of the normal law at its median.
    EXPECT_NEAR(DLn(new D9()).Cdf(1), 0.5, 1e-15);
    // The chain rule divides the inner density by x ln 10: at x = 1, 0.39894 / 2.30259 = 0.17326.
    EXPECT_NEAR(DLg(new D9()).Density(1), 0.17325843097624202, 1e-15);
    EXPECT_NEAR(DLg(new D9()).Cdf(10), 0.8413447460685429, 1e-15);
}

// The logarithm is -inf at 0 and NaN at -1, so nothing may reach the inner law unguarded.
// Comparing exactly with 0 also catches a NaN, which equals nothing.
TEST(LogLaws, NothingAtOrBelowZero)
{
    const DLn ln(ShiftScaleNormal(0.6, 0.4));
    const DLg lg(ShiftScaleNormal(0.6, 0.4));
    // The casts give both list elements one type; without them the braced list of a DLn* and a
    // DLg* would not compile.
    for (const Distribution* law : {static_cast<const Distribution*>(&ln), static_cast<const Distribution*>(&lg)}) {
        for (double x : {0.0, -1.0}) {
            EXPECT_EQ(law->Cdf(x), 0);
            EXPECT_EQ(law->Density(x), 0);
            EXPECT_EQ(law->DensityDx(x), 0);
            EXPECT_EQ(law->DensityDx2(x), 0);
            EXPECT_EQ(law->CdfDerivative(1, x), 0);
            EXPECT_EQ(law->CdfSecondDerivative(0, 1, x), 0);
            EXPECT_EQ(law->DensityDerivative(0, x), 0);
            EXPECT_EQ(law->DensitySecondDerivative(1, 1, x), 0);
            EXPECT_EQ(law->DensityDxDerivative(0, x), 0);
        }
    }
}

TEST(LogLaws, BoundsDomainsAndKinds)
{
    struct Case {
        const char* name;
        Distribution* law;
        double lower, upper;
        int domain;
    };
    // Finite inner bounds go through the power: [1, 2] becomes [10, 100], and the upper bound 0 of
    // the reflected exponential becomes 1. Over an unbounded left side Ln reports 1e-40 and Lg
    // exactly 0; unbounded on the right, both report 1e100.
    const Case cases[] = {
        {"Ln over R", new DLn(new D9()), 1e-40, 1e100, kPositiveHalfLine},
        {"Lg over R", new DLg(new D9()), 0, 1e100, kPositiveHalfLine},
        {"Ln over R-", new DLn(new DReflection(new D1())), 1e-40, 1, kInterval},
        {"Lg over R-", new DLg(new DReflection(new D1())), 0, 1, kInterval},
        {"Ln over R+", new DLn(new D1()), 1, 1e100, kPositiveHalfLine},
        {"Lg over [1, 2]", new DLg(new DShift(new D0(), 1, 0)), 10, 100, kInterval},
    };
    for (const Case& c : cases) {
        // Takes ownership of the raw pointer, so each law is freed at the end of its pass.
        const Law law(c.law);
        // The tolerance is relative; where 0 is expected it shrinks to 0 and the match must be
        // exact.
        EXPECT_NEAR(law->GetLowerBound(), c.lower, 1e-13 * c.lower) << c.name;
        EXPECT_NEAR(law->GetUpperBound(), c.upper, 1e-13 * c.upper) << c.name;
        EXPECT_EQ(law->GetDomainKind(), c.domain) << c.name;
    }
    // Every parameter is reported as a shape, whatever the inner law says.
    DLn law(ShiftScaleNormal(0.6, 0.4));
    EXPECT_EQ(law.GetParameterCount(), 2);
    EXPECT_EQ(law.GetParameterKind(0), kShapeKind);
    EXPECT_EQ(law.GetParameterKind(1), kShapeKind);
    EXPECT_EQ(law.GetParameterLowerBound(0), 1e-20);
    // Setters on the wrapper must reach the inner law, where parameter 1 is the shift.
    law.SetParameter(1, 0.7);
    law.SetEstimated(1, 1);
    EXPECT_EQ(law.Inner().GetParameter(1), 0.7);
    EXPECT_EQ(law.GetEstimated(1), 1);
}

TEST(LogLaws, TextsNamesAndClones)
{
    const DLg lg(new DShift(new DScale(new D9(), 2, 0), 1, 1));
    // The question mark follows a parameter flagged as estimated, here the shift but not the
    // scale.
    EXPECT_EQ(lg.GetText(), "Lg(Shift(Scale(D9(),2.000000000000000000),1.000000000000000000?))");
    EXPECT_EQ(DLn(new D1()).GetText(), "Ln(D1())");
    EXPECT_EQ(lg.GetName(1), "Логарифмически(lg) N");
    EXPECT_EQ(DLn(new D9()).GetName(0), "Логарифмически(ln) Нормальное");
    // The description prints the shift before the scale, although the scale has index 0.
    EXPECT_EQ(lg.GetDescription(1), "Логарифмически(lg) N(1.0000,2.0000)");
    const Law clone(lg.Clone());
    EXPECT_STREQ(clone->GetCode(), "DLg");
    EXPECT_EQ(clone->GetText(), lg.GetText());
    // The clone must own a deep copy: changing its scale leaves the original at 2.
    clone->SetParameter(0, 3);
    EXPECT_EQ(lg.GetParameter(0), 2);
}

TEST(LogLaws, GroupingPointsArePowersOfTheInnerPoints)
{
    // The normal law's table for an estimated shift, one boundary at 0, and
    // for nothing estimated, two boundaries at -+1.1106.
    EXPECT_NEAR(DLg(new D9()).OptimalGroupingPoint(0, 1, 1), 1, 1e-15);
    // The shift moves the inner boundary from 0 to 1, and 10^1 = 10.
    EXPECT_NEAR(DLg(new DShift(new D9(), 1, 0)).OptimalGroupingPoint(0, 1, 1), 10, 1e-13);
    // Index 1 of two boundaries is the upper one, so the point is e^1.1106, about 3.036.
    EXPECT_NEAR(DLn(new D9()).OptimalGroupingPoint(1, 2, 0), std::exp(1.1106), 1e-13);
    EXPECT_EQ(DLn(new D9()).HasOptimalGrouping(2, 0), 1);
    EXPECT_EQ(DLn(new D9()).HasOptimalGrouping(20, 0), 0);
}

TEST(Reflection, ReflectedExponentialLaw)
{
    // The law of -(1 + 2E): /usr/bin/python3, scipy 1.10.1,
    // scipy.stats.expon(loc=1, scale=2).sf(-x), .pdf(-x)
    const DReflection law(new DShift(new DScale(new D1(), 2, 0), 1, 0));
    // At -4 the cdf is P(1 + 2E >= 4) = exp(-1.5) = 0.2231, and the density is half of that
    // because of the scale 2.
    ExpectRows(law, {{-4.0, 0.22313016014842982, 0.11156508007421491}, {-1.5, 0.7788007830714049, 0.38940039153570244}},
               "Reflection");
    EXPECT_EQ(law.GetLowerBound(), -1e100);
    EXPECT_EQ(law.GetUpperBound(), -1);
    EXPECT_EQ(law.CheckedCdf(0), 1);
    // All points lie below the upper bound -1, inside the support.
    for (double x : {-7.0, -2.5, -1.2}) {
        EXPECT_NEAR(law.Cdf(x) + law.Inner().CheckedCdf(-x), 1, 1e-15) << x;
        // The slope is mirrored, its own slope is not.
        EXPECT_EQ(law.DensityDx(x), -law.Inner().DensityDx(-x)) << x;
        // With f(x) = g(-x), each differentiation brings a factor -1, so two cancel. Negation is
        // exact, hence the strict equality.
        EXPECT_EQ(law.DensityDx2(x), law.Inner().DensityDx2(-x)) << x;
    }
}

TEST(Reflection, AnAtomAtTheMirrorPointIsLeftOut)
{
    auto* atom = new lawtest::ParameterLaw(0);
    // All the mass sits at 2. The reflected cdf is 1 - cdf(-x), which gives 1 - cdf(2) = 0 at -2
    // and 1 - cdf(1.9) = 1 at -1.9.
    atom->cdf = [](double x) { return x >= 2 ? 1.0 : 0.0; };
    const DReflection law(atom);
    EXPECT_EQ(law.Cdf(-2), 0); // 1 - P(X <= 2)
    EXPECT_EQ(law.Cdf(-1.9), 1);
}

TEST(Reflection, BoundsDomainsParametersTextAndNames)
{
    struct Case {
        Distribution* inner;
        double lower, upper;
        int domain;
    };
    // Reflection negates the bounds and swaps them, so [2, 3] becomes [-3, -2], and a half line
    // changes sides; a second reflection brings it back.
    const Case cases[] = {
        {new D9(), -1e100, 1e100, kRealLine},
        {new D1(), -1e100, 0, kNegativeHalfLine},
        {new DReflection(new D1()), 0, 1e100, kPositiveHalfLine},
        {new DShift(new D0(), 2, 0), -3, -2, kInterval},
    };
    for (const Case& c : cases) {
        const DReflection law(c.inner);
        EXPECT_EQ(law.GetLowerBound(), c.lower) << law.GetText();
        EXPECT_EQ(law.GetUpperBound(), c.upper) << law.GetText();
        EXPECT_EQ(law.GetDomainKind(), c.domain) << law.GetText();
    }

    DReflection law(new DShift(new DScale(new D1(), 2, 1), 1, 0));
    EXPECT_EQ(law.GetParameterCount(), 2);
    EXPECT_EQ(law.GetParameter(0), 2);
    EXPECT_EQ(law.GetEstimated(0), 1);
    EXPECT_EQ(law.GetParameterKind(1), kLowerThresholdKind); // not adapted to the reflection
    law.SetParameter(1, 4);
    EXPECT_EQ(law.Inner().GetParameter(1), 4);
    // The bound follows the current inner parameter: a threshold moved from 1 to 4 puts the upper
    // end at -4.
    EXPECT_EQ(law.GetUpperBound(), -4);
    EXPECT_EQ(law.GetText(), "Reflection(Shift(Scale(D1(),2.000000000000000000?),4.000000000000000000))");
    EXPECT_EQ(law.GetName(1), "Эксп отражённое");
    EXPECT_EQ(DReflection(new D9()).GetDescription(0), "Нормальное отражённое");
    const Law clone(law.Clone());
    EXPECT_STREQ(clone->GetCode(), "DReflection");
    // As with the logarithmic wrappers, a change to the clone must not reach the original's inner
    // law.
    clone->SetParameter(1, 0);
    EXPECT_EQ(law.GetParameter(1), 4);
}

} // namespace
