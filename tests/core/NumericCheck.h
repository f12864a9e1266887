#pragma once
// Comparison of computed numbers with reference values, relative where the
// reference is away from 0.

#include <gtest/gtest.h>

#include <cmath>

namespace varko::test {

// |actual - expected| <= tol·|expected|, or <= tol when |expected| < 1.
inline ::testing::AssertionResult NearRel(double actual, double expected, double tol) {
    const double scale = std::fabs(expected) < 1 ? 1 : std::fabs(expected);
    const double err = std::fabs(actual - expected);
    if (err <= tol * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << ::testing::PrintToString(actual) << " expected "
           << ::testing::PrintToString(expected) << " error " << err / scale << " > " << tol;
}

// Purely relative: |actual - expected| <= tol·|expected|, for values far
// below 1 (tails, tiny integrals).
inline ::testing::AssertionResult RelOnly(double actual, double expected, double tol) {
    const double err = std::fabs(actual - expected);
    if (err <= tol * std::fabs(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << ::testing::PrintToString(actual) << " expected "
           << ::testing::PrintToString(expected) << " relative error "
           << err / std::fabs(expected) << " > " << tol;
}

}  // namespace varko::test
