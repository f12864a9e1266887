// Every analytic derivative of the shape-parameter laws against a finite
// difference of the operation one order below it: by x, by each parameter,
// and the mixed ones. One table of laws and points.

#include "distributions/D14Weibull.h"
#include "distributions/D17GeneralizedMinExtreme.h"
#include "distributions/D19Gamma.h"
#include "distributions/D28GeneralizedGamma.h"
#include "distributions/D32InverseGaussian.h"
#include "distributions/D50GeneralizedWeibull.h"
#include "distributions/D5Chi.h"
#include "distributions/D7Erlang.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Law = std::unique_ptr<Distribution>;

struct LawCase {
    std::string name;
    // Returns a new object that the caller owns; the tests wrap it in Law at once.
    std::function<Distribution*()> make;
    int parameters;       // parameters with derivatives
    // It is 1 where derivatives are taken by the stored parameter itself. For D5 it is 0.5: its
    // derivatives are by a quantity that grows half as fast as the stored one.
    double perParameter;  // d(derivative parameter)/d(stored parameter)
    // Must not be empty, because the test of indices takes the first point without looking at the
    // size.
    std::vector<double> xs;
};

// Five-point central difference: error of order h^4, so h can stay large
// enough for rounding not to matter.
double Difference(const std::function<double(double)>& g, double v, double h)
{
    // The weights cancel the error terms up to the fourth power of v. For g = v^3 at v = 1 with h
    // = 1 this gives (-1 - 0 + 64 - 27) / 12 = 3, the exact slope. They also sum to zero, so a
    // constant added to g goes unnoticed.
    return (g(v - 2 * h) - 8 * g(v - h) + 8 * g(v + h) - g(v + 2 * h)) / (12 * h);
}

// g as a function of parameter i of a copy of the law.
double ByParameter(const Distribution& law, int i, const std::function<double(const Distribution&)>& g,
                   double perParameter)
{
    const double v = law.GetParameter(i);
    // The step follows the size of the parameter, 0.02 for a value of 200, and the floor of 0.1
    // keeps it from falling below 1e-5 near zero. The largest shift, 2 h, leaves the positive
    // parameters in the table positive.
    const double h = 1e-4 * std::fmax(std::fabs(v), 0.1);
    // A single copy is enough, because the lambda sets the parameter anew before each evaluation.
    // The law passed in keeps its value for the caller's analytic side.
    Law copy(law.Clone());
    const double slope = Difference(
        [&](double p) {
            copy->SetParameter(i, p);
            return g(*copy);
        },
        v, h);
    // Chain rule: the difference is by the stored parameter, the analytic value by the derivative
    // parameter. With a factor of 0.5 the measured slope is doubled before the comparison.
    return slope / perParameter;
}

void ExpectMatch(double analytic, double numeric, const std::string& what)
{
    // The relative part governs ordinary values and the absolute part those near zero: for a slope
    // of 0.5 the allowance is 1.01e-8. A NaN on either side makes the comparison false, so it
    // fails too.
    EXPECT_LE(std::fabs(analytic - numeric), 2e-8 * std::fabs(numeric) + 1e-10)
        << what << ": analytic " << analytic << ", difference " << numeric;
}

const std::vector<LawCase>& Cases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the three tests share one table.
    static const std::vector<LawCase> cases = {
        {"D28(2.3, 1.7)", [] { return new D28(2.3, 0, 1.7, 0); }, 2, 1, {0.3, 1.1, 2.4}},
        {"D28(0.6, 0.8)", [] { return new D28(0.6, 0, 0.8, 0); }, 2, 1, {0.2, 1.5, 4}},
        {"D28(200, 1.2)", [] { return new D28(200, 0, 1.2, 0); }, 2, 1, {72, 80, 86}},
        {"D19(3.5)", [] { return new D19(3.5, 0); }, 1, 1, {0.5, 3, 8}},
        {"D19(300)", [] { return new D19(300, 0); }, 1, 1, {270, 300, 330}},
        {"D7(2.6)", [] { return new D7(2.6, 0); }, 1, 1, {0.7, 2.5}},
        {"D5(4.6)", [] { return new D5(4.6, 0); }, 1, 0.5, {0.8, 2, 3.5}},
        {"D17(1)", [] { return new D17(1, 0); }, 1, 1, {-3, -0.4, 0.9}},
        {"D17(2.2)", [] { return new D17(2.2, 0); }, 1, 1, {-2, 0.5, 1.8}},
        {"D14(1.8)", [] { return new D14(1.8, 0); }, 1, 1, {0.2, 0.9, 2}},
        {"D14(0.6)", [] { return new D14(0.6, 0); }, 1, 1, {0.3, 2, 6}},
        {"D32(2, 1.5)", [] { return new D32(2, 0, 1.5, 0); }, 2, 1, {0.4, 1.3, 4}},
        {"D32(30, 0.4)", [] { return new D32(30, 0, 0.4, 0); }, 2, 1, {0.25, 0.4, 0.7}},
        // e^(2λ/μ) = e^1800 would overflow.
        {"D32(45, 0.05)", [] { return new D32(45, 0, 0.05, 0); }, 2, 1, {0.045, 0.052, 0.055}},
        {"D50(1.7, 2.5)", [] { return new D50(1.7, 0, 2.5, 0); }, 2, 1, {0.3, 1.2, 3}},
        {"D50(0.7, 0.4)", [] { return new D50(0.7, 0, 0.4, 0); }, 2, 1, {0.05, 0.5, 1.5}},
    };
    return cases;
}

TEST(ShapeLawDerivatives, ByXMatchDifferences)
{
    for (const LawCase& c : Cases()) {
        const Law law(c.make());
        for (double x : c.xs) {
            const std::string at = c.name + " at " + std::to_string(x);
            // The same step rule as for parameters: 0.03 at x = 300, and 1e-5 at x = 0.045.
            const double h = 1e-4 * std::fmax(std::fabs(x), 0.1);
            // The checks form a chain in which each function is compared with the slope of the one
            // before it, starting from Cdf. An error in one link can therefore show up under the
            // name of the next.
            ExpectMatch(law->Density(x), Difference([&](double v) { return law->Cdf(v); }, x, h), at + " Density");
            ExpectMatch(law->DensityDx(x), Difference([&](double v) { return law->Density(v); }, x, h),
                        at + " DensityDx");
            ExpectMatch(law->DensityDx2(x), Difference([&](double v) { return law->DensityDx(v); }, x, h),
                        at + " DensityDx2");
        }
    }
}

TEST(ShapeLawDerivatives, ByParametersMatchDifferences)
{
    for (const LawCase& c : Cases()) {
        const Law law(c.make());
        for (double x : c.xs) {
            for (int i = 0; i < c.parameters; ++i) {
                const std::string at = c.name + " at " + std::to_string(x) + ", parameter " + std::to_string(i);
                const double k = c.perParameter;
                ExpectMatch(law->CdfDerivative(i, x),
                            ByParameter(*law, i, [&](const Distribution& d) { return d.Cdf(x); }, k),
                            at + " CdfDerivative");
                ExpectMatch(law->DensityDerivative(i, x),
                            ByParameter(*law, i, [&](const Distribution& d) { return d.Density(x); }, k),
                            at + " DensityDerivative");
                ExpectMatch(law->DensityDxDerivative(i, x),
                            ByParameter(*law, i, [&](const Distribution& d) { return d.DensityDx(x); }, k),
                            at + " DensityDxDerivative");
                // Runs over all ordered pairs, including j equal to i, so for two parameters both
                // (0, 1) and (1, 0) are compared, each with a difference taken in the other
                // direction.
                for (int j = 0; j < c.parameters; ++j) {
                    const std::string pair = at + " and " + std::to_string(j);
                    // The inner function is already the analytic derivative by i, so the
                    // difference by j supplies just one more factor of k. This relies on the first
                    // derivatives checked above.
                    ExpectMatch(law->CdfSecondDerivative(i, j, x),
                                ByParameter(
                                    *law, j, [&](const Distribution& d) { return d.CdfDerivative(i, x); }, k),
                                pair + " CdfSecondDerivative");
                    ExpectMatch(law->DensitySecondDerivative(i, j, x),
                                ByParameter(
                                    *law, j, [&](const Distribution& d) { return d.DensityDerivative(i, x); }, k),
                                pair + " DensitySecondDerivative");
                }
            }
        }
    }
}

TEST(ShapeLawDerivatives, IndicesBeyondTheParametersGiveZero)
{
    for (const LawCase& c : Cases()) {
        const Law law(c.make());
        const double x = c.xs[0];
        // Index 1 is left out because it is a real parameter of the laws with two; 2 is the first
        // index beyond the range for every law in the table.
        for (int i : {-1, 2, 5}) {
            EXPECT_EQ(law->CdfDerivative(i, x), 0) << c.name << " " << i;
            EXPECT_EQ(law->DensityDerivative(i, x), 0) << c.name << " " << i;
            EXPECT_EQ(law->DensityDxDerivative(i, x), 0) << c.name << " " << i;
            // The bad index is second here and first in the next check, with the valid index 0 in
            // the other place, so one index out of range must be enough to give an exact zero.
            EXPECT_EQ(law->CdfSecondDerivative(0, i, x), 0) << c.name << " " << i;
            EXPECT_EQ(law->DensitySecondDerivative(i, 0, x), 0) << c.name << " " << i;
        }
    }
}

} // namespace
