#pragma once
// Checks every analytic derivative of a law against central differences of
// the operation it differentiates: by x (Density of Cdf, DensityDx of
// Density, DensityDx2 of DensityDx) and by each parameter (the first
// derivatives of Cdf, Density and DensityDx, and the second derivatives of
// the first ones), on clones whose one parameter is moved.

#include "distributions/Distribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace lawtest {

// Allowed error: |analytic - numeric| <= relative (|numeric| + floor).
struct DerivativeTolerance {
    double relative = 1e-7;
    double floor = 1e-9;
};

namespace detail {

// Fourth-order central difference of f at t with step h.
inline double Difference(const std::function<double(double)>& f, double t, double h)
{
    return (8 * (f(t + h) - f(t - h)) - (f(t + 2 * h) - f(t - 2 * h))) / (12 * h);
}

inline ::testing::AssertionResult Agree(double analytic, double numeric, double tol, double floor,
                                        const std::string& what)
{
    if (std::fabs(analytic - numeric) <= tol * (std::fabs(numeric) + floor))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": analytic " << analytic << " numeric " << numeric;
}

} // namespace detail

inline void CheckDerivatives(const Distribution& law, double x, const DerivativeTolerance& tol = {})
{
    using detail::Agree;
    using detail::Difference;
    std::string at = std::string(law.GetCode()) + "(";
    for (int i = 0; i < law.GetParameterCount(); ++i)
        at += (i > 0 ? "," : "") + std::to_string(law.GetParameter(i));
    at += ") at x = " + std::to_string(x);
    const double hx = 1e-4 * std::max(std::fabs(x), 0.01);
    const double c = tol.relative;
    const double f = tol.floor;

    EXPECT_TRUE(Agree(law.Density(x), Difference([&](double t) { return law.Cdf(t); }, x, hx), c, f,
                      "Density " + at));
    EXPECT_TRUE(Agree(law.DensityDx(x), Difference([&](double t) { return law.Density(t); }, x, hx), c, f,
                      "DensityDx " + at));
    EXPECT_TRUE(Agree(law.DensityDx2(x), Difference([&](double t) { return law.DensityDx(t); }, x, hx), c, f,
                      "DensityDx2 " + at));

    const int n = law.GetParameterCount();
    for (int i = 0; i < n; ++i) {
        const double p = law.GetParameter(i);
        const double hp = 1e-3 * std::max(std::fabs(p), 0.1);
        // The law with parameter i set to t.
        auto moved = [&](double t) {
            std::unique_ptr<Distribution> copy(law.Clone());
            copy->SetParameter(i, t);
            return copy;
        };
        const std::string by = " by " + std::to_string(i) + " of " + at;
        EXPECT_TRUE(Agree(law.CdfDerivative(i, x), Difference([&](double t) { return moved(t)->Cdf(x); }, p, hp),
                          c, f, "CdfDerivative" + by));
        EXPECT_TRUE(Agree(law.DensityDerivative(i, x),
                          Difference([&](double t) { return moved(t)->Density(x); }, p, hp), c, f,
                          "DensityDerivative" + by));
        EXPECT_TRUE(Agree(law.DensityDxDerivative(i, x),
                          Difference([&](double t) { return moved(t)->DensityDx(x); }, p, hp), c, f,
                          "DensityDxDerivative" + by));
        for (int j = 0; j < n; ++j) {
            const std::string pair = " by " + std::to_string(j) + "," + std::to_string(i) + " of " + at;
            EXPECT_TRUE(Agree(law.CdfSecondDerivative(j, i, x),
                              Difference([&](double t) { return moved(t)->CdfDerivative(j, x); }, p, hp),
                              c, f, "CdfSecondDerivative" + pair));
            EXPECT_TRUE(Agree(law.DensitySecondDerivative(j, i, x),
                              Difference([&](double t) { return moved(t)->DensityDerivative(j, x); }, p, hp), c,
                              f, "DensitySecondDerivative" + pair));
        }
    }
}

} // namespace lawtest
