/*
 * Checks two integrators and the polynomial extrapolation against closed forms, an independent
 * Simpson sum and a reference value. Several integrands double as probes that count their calls or
 * note a sample at 0, which shows how many passes ran and where. IntegrateSimpson reports through
 * a status and the process log; since that log is shared by the whole run, tests compare line
 * counts before and after a call. RombergOpen has no status and answers an unbounded interval with
 * NaN.
 */
#include "core/Quadrature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/core/NumericCheck.h"
#include "tests/support/TestSupport.h"

namespace {

// Occurrences of a (CP1251) line in the process log written so far.
int LogCount(const std::string& line) {
    const std::string log = varko::test::ReadFileBytes("main.log");
    int count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
}

// Composite Simpson with n panels in long double, as the reference for the
// estimate the integrator stops at.
template <class F>
double CompositeSimpson(F f, double a, double b, int n) {
    // n must be even, as the inner weights alternate 4, 2, ..., 4 between ends of weight 1. b is
    // widened before the subtraction so that h is not rounded to double first.
    const long double h = (static_cast<long double>(b) - a) / n;
    long double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * static_cast<long double>(f(a + i * h));
    return static_cast<double>(sum * h / 3);
}

TEST(IntegrateSimpson, QuadraticStopsAfterTwoPasses) {
    // Simpson's rule is exact for t^2, so the second estimate already agrees with the first, and
    // two estimates are the least a comparison needs.
    int calls = 0;
    double out = 0;
    int status = -1;
    IntegrateSimpson(&out, 0, 1, 1e-10, [&](double t) { ++calls; return t * t; }, &status);
    EXPECT_EQ(status, kQuadratureMet);
    EXPECT_NEAR(out, 1.0 / 3, 1e-15);
    EXPECT_EQ(calls, 21);  // 11 points, then the 10 new midpoints
}

TEST(IntegrateSimpson, EmptyAndReversedIntervals) {
    const std::string reversed = "Левая граница больше правой";
    // 7.5 is a marker: equal bounds must overwrite it with 0, refused ones must leave it alone.
    double out = 7.5;
    int status = -1;
    IntegrateSimpson(&out, 2, 2, 1e-8, [](double) { return 1.0; }, &status);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(status, kQuadratureNoInterval);

    const int before = LogCount(reversed);
    out = 7.5;
    int calls = 0;
    IntegrateSimpson(&out, 3, 2, 1e-8, [&](double) { ++calls; return 1.0; }, &status);
    EXPECT_EQ(out, 7.5);
    EXPECT_EQ(status, kQuadratureNoInterval);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(LogCount(reversed), before + 1);

    // Bounds that do not compare are reported the same way.
    IntegrateSimpson(&out, std::nan(""), 2, 1e-8, [](double) { return 1.0; }, &status);
    EXPECT_EQ(status, kQuadratureNoInterval);
    EXPECT_EQ(LogCount(reversed), before + 2);

    // An unbounded interval cannot be sampled.
    IntegrateSimpson(&out, 0, HUGE_VAL, 1e-8, [](double) { return 1.0; }, &status);
    EXPECT_EQ(out, 7.5);
    EXPECT_EQ(status, kQuadratureNoInterval);
}

TEST(IntegrateSimpson, ZeroToleranceRunsAllFivePasses) {
    const std::string precision = "Заданная точность = присвоено 0.0";
    const int before = LogCount(precision);
    int calls = 0;
    double out = 0;
    int status = -1;
    auto f = [](double t) { return std::exp(t); };
    IntegrateSimpson(&out, 0, 2, 0, [&](double t) { ++calls; return f(t); }, &status);
    EXPECT_EQ(status, kQuadratureNotMet);
    // Panels double from 10 to 160 over five passes and old points are reused: 11 + 10 + 20 + 40 +
    // 80 = 161.
    EXPECT_EQ(calls, 161);
    EXPECT_NEAR(out, CompositeSimpson(f, 0, 2, 160), 1e-14);
    EXPECT_EQ(LogCount(precision), before + 1);
}

TEST(IntegrateSimpson, ToleranceNotMetGivesTheFifthEstimate) {
    // About 48 periods fall in the interval, so even 160 panels give under four per period, far
    // too few for 1e-10.
    auto f = [](double t) { return std::sin(300 * t); };
    double out = 0;
    int status = -1;
    IntegrateSimpson(&out, 0, 1, 1e-10, f, &status);
    EXPECT_EQ(status, kQuadratureNotMet);
    EXPECT_NEAR(out, CompositeSimpson(f, 0, 1, 160), 1e-14);
}

TEST(RombergOpen, IntegrableSingularityAtTheLowerBound) {
    // t^(p-1)(1-t)^(q-1), p = 0.5, q = 1: B(0.5, 1) = 2; never evaluated at 0
    int atZero = 0;
    auto f = [&](double p, double q, double t) {
        if (t == 0) ++atZero;
        return std::pow(t, p - 1) * std::pow(1 - t, q - 1);
    };
    EXPECT_NEAR(RombergOpen(f, 0.5, 1, 0, 1), 2, 1e-14);
    EXPECT_EQ(atZero, 0);
}

// A global, since CountingRule is a plain function and cannot capture a local counter. It keeps
// the last n asked for, not a number of calls.
int g_stages = 0;
double CountingRule(RombergIntegrand f, double p, double q, double lo, double hi, int n, double* estimate) {
    g_stages = n;
    return MidpointSqrtRule(f, p, q, lo, hi, n, estimate);
}

TEST(RombergOpen, SmallShapesStopAtAToleranceDoublesCanMeet) {
    // ∫_0^0.4 t^(p-1)(1-t)^(q-1) ln(1-t) dt, p = 0.2: asking 1e-18 ran all 17
    // stages (3^16 evaluations) and lost digits. Reference: scipy.integrate.quad.
    auto f = [](double p, double q, double t) { return std::pow(t, p - 1) * std::pow(1 - t, q - 1) * std::log1p(-t); };
    g_stages = 0;
    const double v = RombergOpen(f, 0.2, 3, 0, 0.4, CountingRule);
    // Evaluations triple with each stage, so stopping by 12 means at most 3^11 = 177147 of them
    // instead of 3^16 = 43046721.
    EXPECT_LE(g_stages, 12);
    EXPECT_TRUE(varko::test::RelOnly(v, -0.1927331321253633, 1e-11));
}

TEST(RombergOpen, BoundsOrderAndRange) {
    auto f = [](double, double, double t) { return 1 / std::sqrt(t); };
    EXPECT_EQ(RombergOpen(f, 1, 1, 0.3, 0.3), 0);
    const double forward = RombergOpen(f, 1, 1, 0.25, 1);
    EXPECT_NEAR(forward, 1, 1e-13);  // 2√t from 1/4 to 1
    // Compared exactly: swapping the bounds may change only the sign.
    EXPECT_EQ(RombergOpen(f, 1, 1, 1, 0.25), -forward);
    EXPECT_TRUE(std::isnan(RombergOpen(f, 1, 1, 0, HUGE_VAL)));
}

TEST(PolynomialExtrapolate, ReproducesAQuadratic) {
    // Three nodes determine a quadratic, so values outside them, at -1 and 4, must fit as well as
    // those between.
    const double xs[] = {0.5, 1.5, 3.0};
    auto g = [](double x) { return 2 * x * x - 3 * x + 0.25; };
    const double ys[] = {g(xs[0]), g(xs[1]), g(xs[2])};
    for (double x : {-1.0, 0.0, 0.5, 1.0, 2.2, 4.0}) {
        double y = 0;
        double dy = 0;
        PolynomialExtrapolate(xs, ys, 3, x, &y, &dy);
        EXPECT_NEAR(y, g(x), 1e-12) << x;
    }
    // The error estimate is the last correction: 0 at a node.
    double y = 0;
    // Starts at 1 so that the 0 expected below must come from the call.
    double dy = 1;
    PolynomialExtrapolate(xs, ys, 3, 1.5, &y, &dy);
    EXPECT_EQ(y, g(1.5));
    EXPECT_EQ(dy, 0);
}

}  // namespace
