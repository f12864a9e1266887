// Every numerical routine ends and gives a meaningful number for +inf, huge
// and NaN arguments; NaN comes out only when NaN went in.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/ChiSquare.h"
#include "core/IncompleteIntegrals.h"
#include "core/SpecialFunctions.h"

namespace {

// Used both as an argument and as an expected result; the sign matters, since NormalTail gives 0
// for +inf and 1 for -inf in the upper tail.
constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal even to itself, so a result can be tested for it only with std::isnan, never with
// EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One call with its expected outcome. The fields are filled by position in kRows, so their order
// here must match the order in the table.
struct Row {
    // Shown only when a check fails. It is plain text that nothing compares with the lambda, so
    // edit both together; "upper" and "lower" stand for the flag values 1 and 0 that the lambda
    // passes.
    const char* call;
    // Defers the call until the test runs. Routines that deliver their result through a pointer
    // are wrapped with a local v, which starts at 0 and is returned; their status s is dropped.
    std::function<double()> f;
    // A NaN argument does not always mean NaN here: ChiSquareProbability is expected to answer -1,
    // and BetaLogIntegral and GammaLogSquareIntegral to leave 0. An infinity must match in sign as
    // well.
    double expected;  // NaN: the result must be NaN
    // A fraction of |expected|; 0 asks for exact equality. It has no effect when expected is NaN
    // or infinite. Rows expecting 0 use 0, because a relative margin around 0 would have no width
    // anyway.
    double relTol;
};

// Output argument shared by the ChiSquareProbability and IncompleteGammaRatio rows. It sits at
// namespace scope so that lambdas without captures can take its address; the test checks only the
// returned numbers, not this value.
int fault = 0;

const Row kRows[] = {
    {"LogGamma(inf)", [] { return LogGamma(kInf); }, kInf, 0},
    {"LogGamma(1e300)", [] { return LogGamma(1e300); }, 1e300 * (std::log(1e300) - 1), 1e-12},
    {"LogGamma(1e306)", [] { return LogGamma(1e306); }, kInf, 0},
    {"LogGamma(NaN)", [] { return LogGamma(kNaN); }, kNaN, 0},
    {"GammaFunction(inf)", [] { return GammaFunction(kInf); }, kInf, 0},
    {"GammaFunction(200)", [] { return GammaFunction(200); }, kInf, 0},
    {"GammaFunction(-200.5)", [] { return std::fabs(GammaFunction(-200.5)); }, 0, 0},
    {"GammaFunction(NaN)", [] { return GammaFunction(kNaN); }, kNaN, 0},
    {"Digamma(inf)", [] { return Digamma(kInf); }, kInf, 0},
    {"Digamma(1e300)", [] { return Digamma(1e300); }, std::log(1e300), 1e-15},
    {"Digamma(NaN)", [] { return Digamma(kNaN); }, kNaN, 0},
    {"Trigamma(inf)", [] { return Trigamma(kInf); }, 0, 0},
    {"Trigamma(1e300)", [] { return Trigamma(1e300); }, 1e-300, 1e-15},
    {"Trigamma(NaN)", [] { return Trigamma(kNaN); }, kNaN, 0},
    {"GammaDerivative(inf)", [] { return GammaDerivative(kInf); }, kInf, 0},
    {"GammaSecondDerivative(inf)", [] { return GammaSecondDerivative(kInf); }, kInf, 0},
    {"BetaFunction(inf, 2)", [] { return BetaFunction(kInf, 2); }, 0, 0},
    {"BetaFunction(2, inf)", [] { return BetaFunction(2, kInf); }, 0, 0},
    {"BetaFunction(1e300, 1)", [] { return BetaFunction(1e300, 1); }, 1e-300, 1e-12},
    {"BetaFunction(1e308, 1e308)", [] { return BetaFunction(1e308, 1e308); }, 0, 0},
    {"BetaFunction(NaN, 2)", [] { return BetaFunction(kNaN, 2); }, kNaN, 0},
    {"BetaDerivA(inf, 2)", [] { return BetaDerivA(kInf, 2); }, 0, 0},
    {"BetaSecondDerivA(2, inf)", [] { return BetaSecondDerivA(2, kInf); }, 0, 0},
    // Γ(2.5) = 0.75·√π
    {"LowerIncompleteGamma(inf, 2.5)", [] { return LowerIncompleteGamma(kInf, 2.5); }, 0.75 * std::sqrt(std::acos(-1.0)), 1e-12},
    {"LowerIncompleteGamma(1e300, 2.5)", [] { return LowerIncompleteGamma(1e300, 2.5); }, 0.75 * std::sqrt(std::acos(-1.0)), 1e-12},
    {"LowerIncompleteGamma(5, 1e300)", [] { return LowerIncompleteGamma(5, 1e300); }, kInf, 0},
    {"LowerIncompleteGamma(0.5, 1e300)", [] { return LowerIncompleteGamma(0.5, 1e300); }, 0, 0},
    {"LowerIncompleteGamma(NaN, 2)", [] { return LowerIncompleteGamma(kNaN, 2); }, kNaN, 0},
    {"LowerIncompleteGammaFraction(2, inf)", [] { return LowerIncompleteGammaFraction(2, kInf); }, 1, 1e-12},
    {"IncompleteBeta(inf, 2, 3)", [] { return IncompleteBeta(kInf, 2, 3); }, 1.0 / 12, 1e-12},
    {"IncompleteBeta(1e300, 2, 3)", [] { return IncompleteBeta(1e300, 2, 3); }, 1.0 / 12, 1e-12},
    {"IncompleteBeta(0.5, inf, 2)", [] { return IncompleteBeta(0.5, kInf, 2); }, 0, 0},
    {"IncompleteBeta(0.5, 2, inf)", [] { return IncompleteBeta(0.5, 2, kInf); }, 0, 0},
    {"IncompleteBeta(0.5, 1e300, 2)", [] { return IncompleteBeta(0.5, 1e300, 2); }, 0, 0},
    {"IncompleteBeta(NaN, 2, 3)", [] { return IncompleteBeta(kNaN, 2, 3); }, kNaN, 0},
    {"ExponentialIntegralEn(1, inf)", [] { return ExponentialIntegralEn(1, kInf); }, 0, 0},
    {"ExponentialIntegralEn(3, 1e300)", [] { return ExponentialIntegralEn(3, 1e300); }, 0, 0},
    {"ExponentialIntegralEn(1, NaN)", [] { return ExponentialIntegralEn(1, kNaN); }, kNaN, 0},
    {"ChiSquareProbability(inf, upper, 5)", [] { return ChiSquareProbability(kInf, 1, 5, &fault); }, 0, 0},
    {"ChiSquareProbability(inf, lower, 5)", [] { return ChiSquareProbability(kInf, 0, 5, &fault); }, 1, 0},
    {"ChiSquareProbability(1e154, upper, 5)", [] { return ChiSquareProbability(1e154, 1, 5, &fault); }, 0, 0},
    {"ChiSquareProbability(1e300, upper, 5)", [] { return ChiSquareProbability(1e300, 1, 5, &fault); }, 0, 0},
    {"ChiSquareProbability(1e300, upper, 2000)", [] { return ChiSquareProbability(1e300, 1, 2000, &fault); }, 0, 0},
    {"ChiSquareProbability(inf, upper, 2000)", [] { return ChiSquareProbability(kInf, 1, 2000, &fault); }, 0, 0},
    {"ChiSquareProbability(5, upper, inf)", [] { return ChiSquareProbability(5, 1, kInf, &fault); }, 1, 0},
    {"ChiSquareProbability(5, upper, 1e300)", [] { return ChiSquareProbability(5, 1, 1e300, &fault); }, 1, 0},
    {"ChiSquareProbability(NaN, upper, 5)", [] { return ChiSquareProbability(kNaN, 1, 5, &fault); }, -1, 0},
    {"ChiSquareProbability(5, upper, NaN)", [] { return ChiSquareProbability(5, 1, kNaN, &fault); }, -1, 0},
    {"IncompleteGammaRatio(inf, upper)", [] { return IncompleteGammaRatio(kInf, 1, 2.5, LogGammaStirling(2.5), &fault); }, 0, 0},
    {"IncompleteGammaRatio(1e200, upper)", [] { return IncompleteGammaRatio(1e200, 1, 2.5, LogGammaStirling(2.5), &fault); }, 0, 0},
    {"IncompleteGammaRatio(1e200, lower)", [] { return IncompleteGammaRatio(1e200, 0, 2.5, LogGammaStirling(2.5), &fault); }, 1, 0},
    {"LogGammaStirling(inf)", [] { return LogGammaStirling(kInf); }, kInf, 0},
    {"LogGammaStirling(1e300)", [] { return LogGammaStirling(1e300); }, 1e300 * (std::log(1e300) - 1), 1e-12},
    {"LogGammaStirling(NaN)", [] { return LogGammaStirling(kNaN); }, kNaN, 0},
    {"PeizerPrattG(inf)", [] { return PeizerPrattG(kInf); }, -1, 0},
    {"PeizerPrattG(NaN)", [] { return PeizerPrattG(kNaN); }, kNaN, 0},
    {"NormalTail(inf, upper)", [] { return NormalTail(kInf, 1); }, 0, 0},
    {"NormalTail(-inf, upper)", [] { return NormalTail(-kInf, 1); }, 1, 0},
    {"NormalTail(1e300, lower)", [] { return NormalTail(1e300, 0); }, 1, 0},
    {"NormalTail(NaN, upper)", [] { return NormalTail(kNaN, 1); }, kNaN, 0},
    {"BetaIntegral(0, inf, 2, 3)", [] { double v = 0; int s = 0; BetaIntegral(&v, 0, kInf, 2, 3, 1e-8, &s); return v; }, 1.0 / 12, 1e-14},
    {"BetaLogIntegral(0, NaN, 2, 3)", [] { double v = 0; int s = 0; BetaLogIntegral(&v, 0, kNaN, 2, 3, 1e-8, &s); return v; }, 0, 0},
    {"IncompleteBetaDerivP(inf, 2, 3)", [] { return IncompleteBetaDerivP(kInf, 2, 3); }, BetaDerivA(2, 3), 0},
    {"IncompleteBetaDerivQ(1e300, 2, 3)", [] { return IncompleteBetaDerivQ(1e300, 2, 3); }, BetaDerivA(3, 2), 0},
    {"IncompleteBetaDerivPQ(0.5, 1e300, 2)", [] { return IncompleteBetaDerivPQ(0.5, 1e300, 2); }, 0, 0},
    {"IncompleteBetaDerivPP(NaN, 2, 3)", [] { return IncompleteBetaDerivPP(kNaN, 2, 3); }, kNaN, 0},
    {"IncompleteBetaDerivQQ(0.5, NaN, 3)", [] { return IncompleteBetaDerivQQ(0.5, kNaN, 3); }, kNaN, 0},
    {"IncompleteGammaDerivA(inf, 2.5)", [] { return IncompleteGammaDerivA(kInf, 2.5); }, GammaDerivative(2.5), 0},
    {"IncompleteGammaDerivA(1e300, 2.5)", [] { return IncompleteGammaDerivA(1e300, 2.5); }, GammaDerivative(2.5), 1e-8},
    {"IncompleteGammaDerivAA(1e300, 2.5)", [] { return IncompleteGammaDerivAA(1e300, 2.5); }, GammaSecondDerivative(2.5), 1e-9},
    {"IncompleteGammaDerivAA(inf, 2.5)", [] { return IncompleteGammaDerivAA(kInf, 2.5); }, GammaSecondDerivative(2.5), 0},
    {"IncompleteGammaDerivA(NaN, 2)", [] { return IncompleteGammaDerivA(kNaN, 2); }, kNaN, 0},
    {"GammaLogIntegral(2.5, inf)", [] { double v = 0; int s = 0; GammaLogIntegral(&v, 2.5, kInf, 1e-8, &s); return v; }, GammaDerivative(2.5), 0},
    {"GammaLogSquareIntegral(2.5, NaN)", [] { double v = 0; int s = 0; GammaLogSquareIntegral(&v, 2.5, kNaN, 1e-8, &s); return v; }, 0, 0},
};

TEST(NumericRoutines, EndWithMeaningfulResultsForNonFiniteAndHugeArguments) {
    // The checks are EXPECT, not ASSERT, so one bad row does not hide the rows after it. A routine
    // that never returned would stall the loop here.
    for (const Row& row : kRows) {
        const double v = row.f();
        // Must come first: a NaN expectation would fail every comparison in the branches below,
        // even for a correct NaN result.
        if (std::isnan(row.expected)) {
            EXPECT_TRUE(std::isnan(v)) << row.call << " gave " << v;
        } else if (std::isinf(row.expected) || row.relTol == 0) {
            // Infinities are compared directly because inf - inf is NaN and gives no distance to
            // hold against a tolerance. A finite value with relTol 0 also lands here and must be
            // equal.
            EXPECT_EQ(v, row.expected) << row.call;
        } else {
            // EXPECT_NEAR wants an absolute margin, so the relative one is scaled: 1e-12 around
            // 1/12 allows about 8.3e-14. The fabs keeps the margin positive if expected is
            // negative.
            EXPECT_NEAR(v, row.expected, row.relTol * std::fabs(row.expected)) << row.call;
        }
    }
}

}  // namespace
