// Every exact derivative of the law wrappers, by every parameter and by x,
// against central differences of the function one order below. Nesting the
// wrappers gives the inner laws parameters of their own, so that each wrapper
// is also checked on the derivatives it passes through.

#include "distributions/D1Exponential.h"
#include "distributions/D9Normal.h"
#include "distributions/DLeft.h"
#include "distributions/DLg.h"
#include "distributions/DLn.h"
#include "distributions/DReflection.h"
#include "distributions/DRight.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Law = std::unique_ptr<Distribution>;

struct Case {
    const char* name;
    std::function<Distribution*()> make;
    std::vector<double> xs; // away from truncation points and support ends
};

Distribution* ShiftScaleNormal(double s, double m) { return new DShift(new DScale(new D9(), s, 0), m, 0); }

const std::vector<Case> kCases = {
    {"Shift(Scale(N))", [] { return ShiftScaleNormal(1.7, 0.4); }, {-2, 0.3, 2.5}},
    {"Scale(Shift(N))", [] { return new DScale(new DShift(new D9(), 0.3, 0), 2.1, 0); }, {-3, 0.5, 4}},
    {"Shift(Scale(Exp))", [] { return new DShift(new DScale(new D1(), 1.5, 0), 0.5, 0); }, {0.8, 2, 5}},
    {"Ln(Shift(Scale(N)))", [] { return new DLn(ShiftScaleNormal(0.8, 0.2)); }, {0.4, 1.3, 3}},
    {"Lg(Shift(Scale(N)))", [] { return new DLg(ShiftScaleNormal(0.5, 0.1)); }, {0.3, 1.2, 6}},
    {"Reflection(Shift(Scale(Exp)))",
     [] { return new DReflection(new DShift(new DScale(new D1(), 1.5, 0), 0.5, 0)); },
     {-0.8, -2, -5}},
    {"Left(Shift(Scale(N)))", [] { return new DLeft(ShiftScaleNormal(1.3, 0.2), -0.5, 0); }, {-0.3, 0.7, 2.4}},
    {"Right(Shift(Scale(N)))", [] { return new DRight(ShiftScaleNormal(1.3, 0.2), 1.1, 0); }, {-2, 0, 0.9}},
    {"Left(Scale(Exp))", [] { return new DLeft(new DScale(new D1(), 2, 0), 0.7, 0); }, {1, 3}},
    {"Right(Ln(Shift(Scale(N))))", [] { return new DRight(new DLn(ShiftScaleNormal(0.8, 0.2)), 2.5, 0); },
     {0.5, 1.5, 2.2}},
    {"Shift(Left(Scale(N)))", [] { return new DShift(new DLeft(new DScale(new D9(), 1.2, 0), -0.4, 0), 0.3, 0); },
     {0, 1, 2.5}},
    {"Scale(Right(Shift(N)))", [] { return new DScale(new DRight(new DShift(new D9(), 0.2, 0), 0.9, 0), 1.6, 0); },
     {-2, 0, 1.2}},
};

// A central difference agrees with an exact derivative to about h^2 times the
// third derivative plus rounding over h: far below this tolerance.
void ExpectSlope(double exact, double difference, const char* what, const Case& c, int i, int j, double x)
{
    const double tolerance = 2e-6 * std::max(1.0, std::fabs(difference));
    EXPECT_NEAR(exact, difference, tolerance) << c.name << ": " << what << " i=" << i << " j=" << j << " x=" << x;
}

// The same law with parameter i moved by delta.
Law Moved(const Case& c, int i, double delta)
{
    Law law(c.make());
    law->SetParameter(i, law->GetParameter(i) + delta);
    return law;
}

TEST(WrapperDerivatives, ParameterDerivativesMatchCentralDifferences)
{
    for (const Case& c : kCases) {
        const Law law(c.make());
        const int n = law->GetParameterCount();
        ASSERT_GE(n, 2) << c.name;
        for (int i = 0; i < n; ++i) {
            const double h = 1e-5 * std::max(1.0, std::fabs(law->GetParameter(i)));
            const Law up = Moved(c, i, h);
            const Law down = Moved(c, i, -h);
            for (double x : c.xs) {
                ExpectSlope(law->CdfDerivative(i, x), (up->Cdf(x) - down->Cdf(x)) / (2 * h), "CdfDerivative", c, i, -1,
                            x);
                ExpectSlope(law->DensityDerivative(i, x), (up->Density(x) - down->Density(x)) / (2 * h),
                            "DensityDerivative", c, i, -1, x);
                ExpectSlope(law->DensityDxDerivative(i, x), (up->DensityDx(x) - down->DensityDx(x)) / (2 * h),
                            "DensityDxDerivative", c, i, -1, x);
                // Second derivatives: the derivative by i of the first
                // derivative by j, in both orders of the indices.
                for (int j = 0; j < n; ++j) {
                    const double cdfSlope = (up->CdfDerivative(j, x) - down->CdfDerivative(j, x)) / (2 * h);
                    ExpectSlope(law->CdfSecondDerivative(j, i, x), cdfSlope, "CdfSecondDerivative", c, j, i, x);
                    ExpectSlope(law->CdfSecondDerivative(i, j, x), cdfSlope, "CdfSecondDerivative", c, i, j, x);
                    const double densitySlope =
                        (up->DensityDerivative(j, x) - down->DensityDerivative(j, x)) / (2 * h);
                    ExpectSlope(law->DensitySecondDerivative(j, i, x), densitySlope, "DensitySecondDerivative", c, j,
                                i, x);
                    ExpectSlope(law->DensitySecondDerivative(i, j, x), densitySlope, "DensitySecondDerivative", c, i,
                                j, x);
                }
            }
        }
    }
}

TEST(WrapperDerivatives, DerivativesByXMatchCentralDifferences)
{
    constexpr double h = 1e-5;
    for (const Case& c : kCases) {
        const Law law(c.make());
        for (double x : c.xs) {
            ExpectSlope(law->Density(x), (law->Cdf(x + h) - law->Cdf(x - h)) / (2 * h), "Density", c, -1, -1, x);
            ExpectSlope(law->DensityDx(x), (law->Density(x + h) - law->Density(x - h)) / (2 * h), "DensityDx", c, -1,
                        -1, x);
            ExpectSlope(law->DensityDx2(x), (law->DensityDx(x + h) - law->DensityDx(x - h)) / (2 * h), "DensityDx2",
                        c, -1, -1, x);
        }
    }
}

} // namespace
