// The generalized gamma law and the laws built on it (gamma, Erlang, chi,
// generalized minimum extreme value, Weibull) against independent values,
// their edge cases, their grouping tables and their random values.

#include "core/Rng.h"
#include "distributions/D14Weibull.h"
#include "distributions/D17GeneralizedMinExtreme.h"
#include "distributions/D19Gamma.h"
#include "distributions/D28GeneralizedGamma.h"
#include "distributions/D5Chi.h"
#include "distributions/D7Erlang.h"
#include "distributions/DScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Law = std::unique_ptr<Distribution>;

// Needed for the Maxwell reference formula in the chi test.
constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x;
    double cdf;
    double density;
};

// The factory returns a new law that the caller has to own. Storing a factory instead of a law
// gives each run its own object and lets laws of different classes share one table.
struct ReferenceCase {
    std::string name;
    std::function<Distribution*()> make;
    std::vector<Point> points;
};

// The error allowed shrinks with the expected value, so a tail probability of 8e-7 is held to as
// many digits as one near 1. An expected 0 would allow no error at all, and a NaN result fails
// because the comparison is false.
void ExpectRelative(double got, double want, double tolerance, const std::string& what)
{
    EXPECT_LE(std::fabs(got - want), tolerance * std::fabs(want)) << what << ": " << got << " against " << want;
}

// Constructor arguments come in pairs, a value and then its flag for estimated, so D28(2, 0, 1.5,
// 0) has λ = 2 and θ = 1.5, both fixed. Some rows confirm each other: D28(0.4, 3) at 1 and
// D17(0.4) at 0 share the value 0.8805, because both turn x into t = 1 before the same incomplete
// gamma function is taken.
TEST(GammaFamily, DistributionFunctionAndDensityMatchReferences)
{
    // scipy 1.10.1: stats.gengamma(a=λ, c=θ), stats.gamma(a=λ), stats.chi(df=m),
    // stats.loggamma(c=λ), stats.weibull_min(c=θ), .cdf and .pdf. Shapes above
    // 171 from mpmath at 40 digits (gammainc(λ, 0, x^θ, regularized=True) and
    // the density formula), where scipy's density is off by up to 4e-13.
    const std::vector<ReferenceCase> cases = {
        {"D28(2, 1.5)",
         [] { return new D28(2, 0, 1.5, 0); },
         {{0.05, 6.2036099820131246e-05, 0.003708307229393784},
          {0.7, 0.11720301609366179, 0.40920181953701618},
          {1.6, 0.6004132142094234, 0.50743566939783102},
          {3.2, 0.97804150354096464, 0.050158499635392748},
          {6, 0.99999349846832242, 2.2366317582087167e-05}}},
        {"D28(0.4, 3)",
         [] { return new D28(0.4, 0, 3, 0); },
         {{0.01, 0.0044869073769848019, 0.53842850064622927},
          {0.5, 0.47368124023311686, 1.0390481304387571},
          {1, 0.88052610508570994, 0.49754686339860876},
          {1.4, 0.98651661510775057, 0.09303578436586403},
          {2.2, 0.99999753819937265, 3.7604980472671939e-05}}},
        {"D28(300, 0.7)",
         [] { return new D28(300, 0, 0.7, 0); },
         {{3000, 0.047168983388185713, 0.00038495294334948732},
          {3500, 0.566732250608229, 0.0013663762095546221},
          {4000, 0.96541134150939717, 0.00024002304458872047},
          {5000, 0.99999865380960025, 1.7428304338540233e-8}}},
        {"D19(2.5)",
         [] { return new D19(2.5, 0); },
         {{0.02, 1.6780253487930233e-05, 0.0020855610345357654},
          {1, 0.15085496391539038, 0.27673833161372979},
          {2.5, 0.58411981300449201, 0.24408304269877482},
          {6, 0.96521221949375813, 0.027404620000882084},
          {20, 0.99999985066320995, 1.3868169967078359e-07}}},
        {"D19(0.3)",
         [] { return new D19(0.3, 0); },
         {{1e-05, 0.035235360615562566, 1057.0526872570069},
          {0.1, 0.54591284959179653, 1.5159034081925855},
          {1, 0.91567415624110859, 0.12297207341215423},
          {4, 0.99797748935438912, 0.0023199629863237159}}},
        {"D19(500)",
         [] { return new D19(500, 0); },
         {{400, 8.1093810787991598e-7, 2.1023469083411852e-7},
          {480, 0.1862819731903246, 0.012319344669927744},
          {500, 0.50594714617076036, 0.017838267869511779},
          {560, 0.99530683400070523, 0.00056686165378206355},
          {600, 0.99998774405766938, 2.1544988602992402e-6}}},
        // The Erlang law is the gamma law through the power x^1.
        {"D7(2.5)",
         [] { return new D7(2.5, 0); },
         {{1, 0.15085496391539038, 0.27673833161372979}, {6, 0.96521221949375813, 0.027404620000882084}}},
        {"D5(4.7)",
         [] { return new D5(4.7, 0); },
         {{0.3, 0.00023442721729773688, 0.0036235112493730672},
          {1.5, 0.21880832877596529, 0.47454848312803777},
          {2.1, 0.54921071419369072, 0.55964970746639731},
          {3.5, 0.97412748566041341, 0.07350591458762798},
          {5, 0.99989588077046798, 0.0004686322965764294}}},
        {"D17(2.5)",
         [] { return new D17(2.5, 0); },
         {{-6, 9.1883533667260293e-08, 2.2954617655558878e-07},
          {-1, 0.01905134446236726, 0.042742466914866446},
          {0.5, 0.34576674922420714, 0.50489532865864628},
          {1.5, 0.88946617328247135, 0.36190557605392354},
          {2.4, 0.99948691935294343, 0.0049525174738229158}}},
        {"D17(0.4)",
         [] { return new D17(0.4, 0); },
         {{-20, 0.00037808667623685083, 0.0001512346702720847},
          {-3, 0.33470457054749025, 0.12919080148953091},
          {0, 0.88052610508570994, 0.1658489544662029},
          {1, 0.98610324393841198, 0.044380298026762924}}},
        {"D14(2.5)",
         [] { return new D14(2.5, 0); },
         {{0.01, 9.9999500001666663e-06, 0.002499975000125},
          {0.5, 0.16203311442124421, 0.74066508400313746},
          {1, 0.63212055882855767, 0.91969860292860595},
          {1.7, 0.97690407283509884, 0.12798197033523767},
          {3, 0.99999983016819438, 2.2061798710926829e-06}}},
        {"D14(0.5)",
         [] { return new D14(0.5, 0); },
         {{1e-06, 0.00099950016662500823, 499.50024991668761},
          {0.1, 0.27110658588997538, 1.152481680041995},
          {2, 0.75688326556578578, 0.08595474576918094},
          {30, 0.99581908674834418, 0.00038166341648402459}}},
    };
    for (const ReferenceCase& c : cases) {
        // The smart pointer takes over the law made by the factory and frees it at the end of the
        // pass.
        const Law law(c.make());
        for (const Point& p : c.points) {
            const std::string at = c.name + " at " + std::to_string(p.x);
            ExpectRelative(law->Cdf(p.x), p.cdf, 1e-13, at + " Cdf");
            // Both entry points to the distribution function have to meet the same reference with
            // the same tolerance.
            ExpectRelative(law->CheckedCdf(p.x), p.cdf, 1e-13, at + " CheckedCdf");
            ExpectRelative(law->Density(p.x), p.density, 1e-13, at + " Density");
        }
    }
}

// Each row gives a probability p and the x at which the law reaches it. The small and large p test
// the inversion in both tails, where an error in the probability moves x by a very different
// amount than in the middle.
TEST(GammaFamily, QuantilesMatchReferences)
{
    // scipy 1.10.1 .ppf of the laws named above.
    struct Case {
        std::string name;
        std::function<Distribution*()> make;
        double p;
        double x;
    };
    const std::vector<Case> cases = {
        {"D28(2, 1.5)", [] { return new D28(2, 0, 1.5, 0); }, 1e-06, 0.012603172305776218},
        {"D28(2, 1.5)", [] { return new D28(2, 0, 1.5, 0); }, 0.3, 1.0638896169406873},
        {"D28(2, 1.5)", [] { return new D28(2, 0, 1.5, 0); }, 0.99, 3.5321585339454877},
        {"D19(2.5)", [] { return new D19(2.5, 0); }, 1e-09, 0.00040614478283282704},
        {"D19(2.5)", [] { return new D19(2.5, 0); }, 0.5, 2.1757300955477632},
        {"D19(2.5)", [] { return new D19(2.5, 0); }, 0.999999, 17.944093439805211},
        {"D19(0.3)", [] { return new D19(0.3, 0); }, 1e-06, 6.9726990964093905e-21},
        {"D19(0.3)", [] { return new D19(0.3, 0); }, 0.7, 0.25656491332105191},
        {"D5(4.7)", [] { return new D5(4.7, 0); }, 0.01, 0.68569296696091953},
        {"D5(4.7)", [] { return new D5(4.7, 0); }, 0.5, 2.0131496008493652},
        {"D17(0.4)", [] { return new D17(0.4, 0); }, 0.0001, -23.324883215318415},
        {"D17(0.4)", [] { return new D17(0.4, 0); }, 0.6, -1.4075084211970137},
        {"D14(2.5)", [] { return new D14(2.5, 0); }, 1e-08, 0.00063095734574210771},
        {"D14(2.5)", [] { return new D14(2.5, 0); }, 0.5, 0.8636349006023748},
        {"D14(2.5)", [] { return new D14(2.5, 0); }, 0.9999, 2.4305819701010987},
    };
    for (const Case& c : cases) {
        const Law law(c.make());
        // A relative tolerance matters here: the quantile of D19(0.3) at 1e-06 is about 7e-21, and
        // an absolute tolerance of 1e-13 would accept a plain 0 for it.
        ExpectRelative(law->Quantile(c.p), c.x, 1e-13, c.name + " at p = " + std::to_string(c.p));
    }
    // The ends of the support outside (0, 1).
    EXPECT_EQ(D19(2.5, 0).Quantile(0), 0);
    // A probability of 1 gives the marker for an unlimited side, so callers have to expect it
    // instead of an ordinary number. Values below 0 are treated like 0 and give the lower end,
    // which is 0 for the gamma law and minus the marker for a law on the whole line.
    EXPECT_EQ(D19(2.5, 0).Quantile(1), kInfiniteBound);
    EXPECT_EQ(D17(0.4, 0).Quantile(-0.5), -kInfiniteBound);
    EXPECT_EQ(D17(0.4, 0).Quantile(1), kInfiniteBound);
}

TEST(GammaFamily, ChiSquareIsTheGammaLawOfHalfTheDegreesScaledByTwo)
{
    // scipy 1.10.1 stats.chi2(k).cdf and .pdf.
    struct Case {
        // Kept as a double so that k / 2 is not cut to a whole number: three degrees of freedom
        // need λ = 1.5.
        double k;
        Point point;
    };
    const Case cases[] = {
        {3, {0.1, 0.0081625762681235194, 0.12000389484301362}},
        {3, {1, 0.19874804309879915, 0.24197072451914339}},
        {3, {2.366, 0.50000490963401489, 0.18799533121438838}},
        {3, {7.815, 0.95000609702511607, 0.022406234089647734}},
        {3, {20, 0.99983025756444721, 8.099910956089119e-05}},
        {1, {0.01, 0.07965567455405799, 3.9695254747701179}},
        {1, {1, 0.68268949213708585, 0.24197072451914339}},
        {1, {3.841, 0.94998631623604324, 0.029828084157256463}},
    };
    for (const Case& c : cases) {
        // Scaling by 2 evaluates the gamma law at x / 2 and also halves its density. For k = 1 and
        // x = 1 that is λ = 0.5 at 0.5, and the result 0.6827 is the familiar probability that a
        // standard normal value lies within one deviation of 0.
        const DScale law(new D19(c.k / 2, 0), 2, 0);
        const std::string at = "k = " + std::to_string(c.k) + " at " + std::to_string(c.point.x);
        ExpectRelative(law.Cdf(c.point.x), c.point.cdf, 1e-13, at + " Cdf");
        ExpectRelative(law.CheckedCdf(c.point.x), c.point.cdf, 1e-13, at + " CheckedCdf");
        ExpectRelative(law.Density(c.point.x), c.point.density, 1e-13, at + " Density");
    }
}

TEST(GammaFamily, GeneralizedGammaEdges)
{
    // The last argument marks θ as estimated, which is why the text form expected below has a "?"
    // after the second value and none after the first.
    D28 law(2, 0, 1.5, 1);
    // The point 0 itself already counts as outside the mass, and negative arguments give exact
    // zeros instead of a NaN from a fractional power.
    EXPECT_EQ(law.Cdf(0), 0);
    EXPECT_EQ(law.Density(0), 0);
    EXPECT_EQ(law.Cdf(-1), 0);
    EXPECT_EQ(law.Density(-1), 0);
    // Descriptions round to four decimals, while GetText writes eighteen. Index 0 selects the long
    // form and index 1 the short one.
    EXPECT_EQ(law.GetDescription(0), "Г-распределение (2.0000,1.5000)");
    EXPECT_EQ(law.GetDescription(1), "Г (2.0000,1.5000)");
    EXPECT_EQ(law.GetText(), "D28(2.000000000000000000,1.500000000000000000?)");
    EXPECT_EQ(law.GetParameterCount(), 2);
    EXPECT_EQ(law.GetParameterKind(1), kShapeKind);
    EXPECT_EQ(law.GetDomainKind(), kPositiveHalfLine);
    EXPECT_EQ(law.GetLowerBound(), 0);
    // The mixed second derivatives are one value.
    EXPECT_EQ(law.CdfSecondDerivative(0, 1, 1.3), law.CdfSecondDerivative(1, 0, 1.3));
    EXPECT_EQ(law.DensitySecondDerivative(0, 1, 1.3), law.DensitySecondDerivative(1, 0, 1.3));

    // λ must stay below 100 to be valid, though the search may go to 250.
    law.SetParameter(0, 100);
    // Validity and search range are separate rules: 100 is refused as a value although it lies
    // well inside the bound of 250, and 99.5 is accepted.
    EXPECT_EQ(law.ParameterValid(0), 0);
    EXPECT_EQ(law.GetParameterUpperBound(0), 250);
    law.SetParameter(0, 99.5);
    EXPECT_EQ(law.ParameterValid(0), 1);
    // A power of zero would turn every positive x into 1, so θ = 0 is refused. Upwards the search
    // for θ has no limit of its own.
    law.SetParameter(1, 0);
    EXPECT_EQ(law.ParameterValid(1), 0);
    EXPECT_EQ(law.GetParameterUpperBound(1), kInfiniteBound);

    // λ = θ = 1 is the exponential law.
    const D28 exponential(1, 0, 1, 0);
    for (double x : {0.5, 3.0}) {
        EXPECT_DOUBLE_EQ(exponential.Cdf(x), 1 - std::exp(-x));
        EXPECT_DOUBLE_EQ(exponential.Density(x), std::exp(-x));
    }
    // A transform beyond the range of a double counts as the largest one.
    EXPECT_EQ(D28(2, 0, 400, 0).Cdf(10), 1);
}

TEST(GammaFamily, ClonesKeepClassValuesAndFlags)
{
    std::vector<Law> laws;
    laws.emplace_back(new D28(2.5, 1, 0.5, 0));
    laws.emplace_back(new D19(3.25, 1));
    laws.emplace_back(new D7(4, 0));
    laws.emplace_back(new D5(4, 1));
    laws.emplace_back(new D17(0.75, 1));
    laws.emplace_back(new D14(1.5, 1));
    // The codes are matched to the laws by position, so a law added to the list above needs its
    // code at the same place here.
    const char* codes[] = {"D28", "D19", "D7", "D5", "D17", "D14"};
    for (std::size_t n = 0; n < laws.size(); ++n) {
        Law copy(laws[n]->Clone());
        EXPECT_STREQ(laws[n]->GetCode(), codes[n]);
        EXPECT_STREQ(copy->GetCode(), codes[n]);
        // The text form contains the code, the values and the marks for estimated parameters, so
        // one comparison covers whatever the clone has to carry over. The distribution function
        // then shows that the copy also computes alike.
        EXPECT_EQ(copy->GetText(), laws[n]->GetText());
        EXPECT_EQ(copy->GetDescription(0), laws[n]->GetDescription(0));
        EXPECT_EQ(copy->Cdf(1.7), laws[n]->Cdf(1.7));
    }
    // Index 3 is the chi law. It writes the dimension 4 it was built with and not the λ = 2 it
    // works with.
    EXPECT_EQ(laws[3]->GetText(), "D5(4.000000000000000000?)");
}

TEST(GammaFamily, ChiLawReadsAndWritesTheDimension)
{
    // Rayleigh, half-normal and Maxwell laws.
    for (double x : {0.4, 1.3, 2.9}) {
        // The three dimensions have closed forms. For two the square x^2 / 2 is exponentially
        // distributed, for one the result is the error function, and three subtracts a further
        // term from that.
        EXPECT_NEAR(D5(2, 0).Cdf(x), 1 - std::exp(-x * x / 2), 1e-15);
        EXPECT_NEAR(D5(1, 0).Cdf(x), std::erf(x / std::sqrt(2.0)), 1e-15);
        EXPECT_NEAR(D5(3, 0).Cdf(x), std::erf(x / std::sqrt(2.0)) - std::sqrt(2 / kPi) * x * std::exp(-x * x / 2),
                    1e-15);
    }
    D5 law(4, 0);
    EXPECT_EQ(law.GetParameter(0), 4);
    // The law has a single parameter and ignores the index, so asking for parameter 3 still
    // returns the dimension.
    EXPECT_EQ(law.GetParameter(3), 4);
    law.SetParameter(0, 6);
    EXPECT_EQ(law.GetParameter(0), 6);
    // Dimension 6 means λ = 3, and the transform x^2 / 2 turns x = 2 into 2. The gamma law is
    // therefore asked at the very same number, which makes an exact comparison possible.
    EXPECT_EQ(law.Cdf(2), D19(3, 0).Cdf(2));
    // Validity and bounds are those of λ = m/2.
    EXPECT_EQ(law.ParameterValid(0), 1);
    // A dimension of 200 gives λ = 100, the first value that is refused. The bound of 250 is also
    // in units of λ, although GetParameter speaks of the dimension.
    law.SetParameter(0, 200);
    EXPECT_EQ(law.ParameterValid(0), 0);
    EXPECT_EQ(law.GetParameterUpperBound(0), 250);

    // Names cut the dimension to its whole part, so 4.7 appears as 4. The calculation keeps the
    // fraction, as the references for D5(4.7) show.
    const D5 odd(4.7, 0);
    EXPECT_EQ(odd.GetDescription(1), "Хи(4)");
    EXPECT_EQ(odd.GetDescription(0), "Модуль 4-мерного нормального распределения");
    EXPECT_EQ(odd.GetName(0), "Модуль многомерного нормального распределения");
}

TEST(GammaFamily, NamesOfTheDerivedLaws)
{
    // The order is printed as a whole number and cut, not rounded: 3.9 also appears as 3.
    const D7 erlang(3, 0);
    EXPECT_EQ(erlang.GetDescription(0), "Эрланга порядка 3");
    EXPECT_EQ(erlang.GetDescription(1), "Эрл(3)");
    EXPECT_EQ(D7(3.9, 0).GetDescription(1), "Эрл(3)");
    // The gamma law has one text for both forms, unlike the laws below, which shorten their name
    // for index 1.
    EXPECT_EQ(D19(2.5, 0).GetDescription(0), "Гамма (2.5000)");
    EXPECT_EQ(D19(2.5, 0).GetDescription(1), "Гамма (2.5000)");
    EXPECT_EQ(D17(1, 0).GetDescription(1), "Об.мин. (1.0000)");
    EXPECT_EQ(D17(1, 0).GetDescription(0), "Обобщенное мин. значения (1.0000)");
    EXPECT_EQ(D14(2, 0).GetDescription(1), "Вей (2.0000)");
    EXPECT_EQ(D14(2, 0).GetDescription(0), "Вейбулла (2.0000)");
}

TEST(GammaFamily, WeibullParameterIsTheShapeWhateverTheIndex)
{
    D14 law(2, 0);
    // Reading and writing treat any index as θ, but derivatives do not: index 1 has none and gives
    // 0. This lets code that reaches the shape through index 1 share the value held at index 0.
    EXPECT_EQ(law.GetParameter(1), 2);
    EXPECT_EQ(law.CdfDerivative(1, 0.8), 0);
    EXPECT_NE(law.CdfDerivative(0, 0.8), 0);
    law.SetParameter(1, 3);
    EXPECT_EQ(law.GetParameter(0), 3);
    // The flag follows the same rule as the value, so marking index 1 as estimated shows up at
    // index 0 and puts the mark into the text.
    law.SetEstimated(1, 1);
    EXPECT_EQ(law.GetEstimated(0), 1);
    EXPECT_EQ(law.GetText(), "D14(3.000000000000000000?)");
    EXPECT_EQ(law.GetParameterUpperBound(0), 250);
    law.SetParameter(0, 0);
    EXPECT_EQ(law.ParameterValid(0), 0);
    // F = 1 - exp(-x^θ).
    const D14 weibull(1.7, 0);
    // std::expm1 keeps the digits that 1 - exp would lose for small powers, which the tight
    // tolerance of 1e-16 calls for.
    EXPECT_NEAR(weibull.Cdf(1.3), -std::expm1(-std::pow(1.3, 1.7)), 1e-16);
}

TEST(GammaFamily, GeneralizedMinimumExtremeValueOnTheWholeLine)
{
    const D17 law(1, 0);
    // The law works with t = e^x, so x = 0 gives t = 1, and with λ = 1 the result is 1 - e^-1.
    EXPECT_DOUBLE_EQ(law.Cdf(0), 1 - std::exp(-1.0));
    EXPECT_GT(law.Density(-5), 0);
    EXPECT_EQ(law.GetDomainKind(), kRealLine);
    EXPECT_EQ(law.GetLowerBound(), -kInfiniteBound);
    EXPECT_EQ(law.GetUpperBound(), kInfiniteBound);
    // 0 only where e^x underflows; 1 where it overflows.
    EXPECT_GT(law.Cdf(-700), 0);
    // At -800 the transform e^x is too small for a double and becomes 0, while e^-700, about
    // 1e-304, still leaves a positive probability. On the other side e^800 overflows, which has to
    // end in 1 for the distribution function and 0 for the density, not in a NaN.
    EXPECT_EQ(law.Cdf(-800), 0);
    EXPECT_EQ(law.Cdf(800), 1);
    EXPECT_EQ(law.Density(800), 0);
    // A small λ leaves mass far out on the left, where t^(λ-1) alone
    // overflows: the density there is exp(λx - e^x)/Γ(λ) (mpmath). t = e^x
    // is subnormal there and holds only some ten bits.
    EXPECT_NEAR(D17(0.01, 0).Density(-740) / 6.1474089243189752e-06, 1, 1e-4);
}

TEST(GammaFamily, ChiGroupingTables)
{
    // Dimension trunc(m) = 4 for m = 4.7; nothing, the scale or both
    // estimated; none for the shift alone or an estimated m.
    const D5 law(4.7, 0);
    // The arguments are the number of boundaries and the mask of shift and scale estimated outside
    // the law: 0 nothing, 1 the shift, 2 the scale, 3 both. Whether the dimension itself is
    // estimated comes from the law's own flag.
    EXPECT_EQ(law.HasOptimalGrouping(1, 0), 1);
    EXPECT_EQ(law.OptimalGroupingPoint(0, 1, 0), 2.2759);
    // Point indices start at 0, so index 8 with nine boundaries is the last entry of the longest
    // row. Ten boundaries have no row.
    EXPECT_EQ(law.OptimalGroupingPoint(8, 9, 3), 3.8922);
    EXPECT_EQ(law.OptimalGroupingPoint(2, 3, 2), 3.0619);
    EXPECT_EQ(law.HasOptimalGrouping(9, 2), 1);
    EXPECT_EQ(law.HasOptimalGrouping(10, 0), 0);
    EXPECT_EQ(law.HasOptimalGrouping(3, 1), 0);
    EXPECT_EQ(law.OptimalGroupingPoint(0, 3, 1), 0);
    EXPECT_EQ(law.OptimalGroupingPoint(3, 3, 0), 0); // beyond the row
    // The dimension is cut, so 9.99 still uses the row set for 9, while 10 has no table at all.
    EXPECT_EQ(D5(9.99, 0).OptimalGroupingPoint(8, 9, 0), 4.6964);
    EXPECT_EQ(D5(6, 0).OptimalGroupingPoint(3, 5, 0), 3.256);
    EXPECT_EQ(D5(10, 0).HasOptimalGrouping(1, 0), 0);
    // The dimension is marked as estimated here, and the tables apply to a known dimension, so the
    // answer is that there is none.
    EXPECT_EQ(D5(4.7, 1).HasOptimalGrouping(1, 0), 0);
    // Dimensions 1 to 3 answer from the half-normal, Rayleigh and Maxwell
    // laws' tables.
    EXPECT_EQ(D5(1, 0).OptimalGroupingPoint(0, 1, 3), 1.4821);
    // The dimension 2.5 is cut to 2 and is answered from the Rayleigh table.
    EXPECT_EQ(D5(2.5, 0).OptimalGroupingPoint(0, 1, 0), 1.7853);
    EXPECT_EQ(D5(3, 0).OptimalGroupingPoint(8, 9, 2), 3.6625);
    EXPECT_EQ(D5(3, 0).HasOptimalGrouping(9, 2), 1);
    EXPECT_EQ(D5(3, 0).HasOptimalGrouping(3, 1), 0);
    EXPECT_EQ(D5(3, 0).OptimalGroupingPoint(0, 3, 1), 0);
    // Dimensions answered from another law's table obey the same rule: an estimated dimension
    // gives no table, and the point is then 0.
    EXPECT_EQ(D5(2, 1).HasOptimalGrouping(1, 0), 0);
    EXPECT_EQ(D5(2, 1).OptimalGroupingPoint(0, 1, 0), 0);
    // Cutting 0.8 leaves dimension 0, which has neither a table of its own nor one to borrow.
    const D5 small(0.8, 0);
    EXPECT_EQ(small.HasOptimalGrouping(1, 0), 0);
    EXPECT_EQ(small.OptimalGroupingPoint(0, 1, 0), 0);
}

TEST(GammaFamily, WeibullGroupingTablesInTheScaleOfTheShape)
{
    D14 law(2, 0);
    // The exponential law's table for an estimated scale, rows 1 to 9.
    EXPECT_DOUBLE_EQ(law.OptimalGroupingPoint(0, 1, 2), std::sqrt(1.5936));
    EXPECT_DOUBLE_EQ(law.OptimalGroupingPoint(8, 9, 3), std::sqrt(5.8979));
    EXPECT_EQ(law.HasOptimalGrouping(9, 2), 1);
    EXPECT_EQ(law.HasOptimalGrouping(10, 2), 0);
    // W1 for nothing or the shift estimated, rows 2 to 14.
    EXPECT_EQ(law.HasOptimalGrouping(1, 0), 0);
    // Which table applies decides which counts exist: W1 starts at two boundaries and ends at
    // fourteen, whereas the exponential table used for an estimated scale runs from one to nine.
    EXPECT_EQ(law.HasOptimalGrouping(14, 0), 1);
    EXPECT_EQ(law.HasOptimalGrouping(15, 1), 0);
    EXPECT_DOUBLE_EQ(law.OptimalGroupingPoint(13, 14, 1), std::sqrt(7.0506));
    EXPECT_EQ(law.OptimalGroupingPoint(14, 14, 0), 0); // beyond the row
    // θ estimated: W2 with nothing or the shift, W1 with the scale.
    law.SetEstimated(0, 1);
    // Estimating θ switches the same mask to another table. Mask 0 had no row for one boundary
    // while θ was fixed, and now it has one from W2.
    EXPECT_EQ(law.HasOptimalGrouping(1, 0), 1);
    EXPECT_DOUBLE_EQ(law.OptimalGroupingPoint(0, 1, 1), std::sqrt(3.4903));
    EXPECT_EQ(law.HasOptimalGrouping(10, 0), 0);
    // Masks 2 and 3 lead to the same W1 entry, 2.6067, so adding the shift to an estimated scale
    // changes nothing here.
    EXPECT_DOUBLE_EQ(law.OptimalGroupingPoint(1, 2, 2), std::sqrt(2.6067));
    EXPECT_DOUBLE_EQ(law.OptimalGroupingPoint(1, 2, 3), std::sqrt(2.6067));
    // W1 has no row for a single boundary, so a request that worked with θ fixed is refused once θ
    // is estimated as well.
    EXPECT_EQ(law.HasOptimalGrouping(1, 2), 0);
    // The points are x with x^θ = v.
    EXPECT_DOUBLE_EQ(D14(0.5, 0).OptimalGroupingPoint(1, 2, 0), 2.6067 * 2.6067);
}

TEST(GammaFamily, WeibullTablesHoldTheOptimalGroupingOfTheirParameters)
{
    // The system's own search (criterion 11, the estimated parameters) keeps
    // the tabulated rows within 1e-3: W2 for θ alone, W1 for θ with the
    // scale. A cross-check of the tables and of the masks that select them.
    struct Case {
        const char* name;
        Distribution* law;
    };
    // Both laws are later asked with mask 0. In the second case the estimated scale is known only
    // from the last argument of DScale, so the wrapper has to lead to W1 instead of W2.
    const Case cases[] = {
        {"W2", new D14(1, 1)},
        {"W1", new DScale(new D14(1, 1), 1, 1)},
    };
    for (const Case& c : cases) {
        const Law law(c.law);
        double x[3];
        for (int i = 0; i < 3; ++i)
            x[i] = law->OptimalGroupingPoint(i, 3, 0);
        // The search starts from x and writes its result back there, so the tabulated boundaries
        // are copied first. Without the copy the final comparison would set the result against
        // itself.
        const double table[3] = {x[0], x[1], x[2]};
        // A missing table answers with 0, which would be a useless starting point, so the test
        // ends here if the first boundary is not positive.
        ASSERT_GT(table[0], 0) << c.name;
        ASSERT_EQ(law->AsymptoticallyOptimalGrouping(x, 3, 11), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(x[i], table[i], 1e-3) << c.name << ", boundary " << i;
    }
}

struct DrawCase {
    std::string name;
    std::function<Distribution*()> make;
};

// Shows that each random value is the inverse of the distribution function at one uniform number.
// A second generator with the same seed supplies the number the law has used, and F(x) has to lead
// back to it.
TEST(GammaFamily, EachValueInvertsOneDrawOfTheLawsGenerator)
{
    const std::vector<DrawCase> cases = {
        {"D28(2, 1.5)", [] { return new D28(2, 0, 1.5, 0); }},
        {"D28(1, 0.7)", [] { return new D28(1, 0, 0.7, 0); }},
        {"D19(2.5)", [] { return new D19(2.5, 0); }},
        {"D19(0.3)", [] { return new D19(0.3, 0); }},
        {"D19(400)", [] { return new D19(400, 0); }},
        {"D7(2)", [] { return new D7(2, 0); }},
        {"D5(3)", [] { return new D5(3, 0); }},
        {"D17(1)", [] { return new D17(1, 0); }},
        {"D17(0.4)", [] { return new D17(0.4, 0); }},
        {"D14(2.5)", [] { return new D14(2.5, 0); }},
        {"D14(0.5)", [] { return new D14(0.5, 0); }},
    };
    for (const DrawCase& c : cases) {
        const Law law(c.make());
        law->GetRNG().SetSeed(20261216);
        RNG_Uniform draws;
        draws.SetSeed(20261216);
        // The two generators stay in step only if a draw takes exactly one uniform number,
        // whatever the shape. A method that rejects and retries would shift the sequences and fail
        // soon after.
        for (int n = 0; n < 300; ++n) {
            const double x = law->Random();
            const double u = static_cast<double>(draws.NextDouble());
            const double F = law->CheckedCdf(x);
            // Relative to the nearer tail, where the inversion works.
            const double tolerance = 1e-13 * std::fmin(u, 1 - u) + 2e-16;
            ASSERT_LE(std::fabs(F - u), tolerance) << c.name << " draw " << n << ": x " << x << ", u " << u;
        }
        // After the last draw both generators must give the same next number, so the law has not
        // taken an extra one that the comparison of values could miss.
        EXPECT_EQ(law->GetRNG().NextDouble(), draws.NextDouble()) << c.name;
    }
}

TEST(GammaFamily, DrawsFarInTheTailsStayInsideTheSupport)
{
    // λ = 0.001 puts half the mass below e^-690: the draw is worked out in
    // logarithms and kept at the lower bound, never the infinity marker.
    D19 tiny(0.001, 0);
    tiny.GetRNG().SetSeed(7);
    for (int n = 0; n < 50; ++n) {
        const double x = tiny.Random();
        // Draws too small for a double may sit on the bound itself, hence the comparison that
        // admits equality. Above 50 hardly any mass is left, since the density falls like e^-x.
        EXPECT_GE(x, tiny.GetLowerBound());
        EXPECT_LT(x, 50);
    }
    D17 left(0.001, 0);
    left.GetRNG().SetSeed(7);
    for (int n = 0; n < 50; ++n) {
        const double x = left.Random();
        // This law keeps the logarithm that the gamma law has to turn back into x, so its draws
        // run far to the left. There F is close to e^(λx), which makes x about 1000 ln u: u = 0.5
        // gives roughly -693, and reaching -1e6 would take u = e^-1000. Upwards, 5 corresponds to
        // t = e^5, about 148, beyond which practically nothing is left.
        EXPECT_GT(x, -1e6);
        EXPECT_LT(x, 5);
    }
}

} // namespace
