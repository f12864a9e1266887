#pragma once
// The one value by which every criterion says that it could not compute its
// statistic for a sample, and the one rule for turning a raw value into a
// statistic.
//
// The job engine counts a replicate as failed when its statistic is not a
// number, infinite, or at most kStatisticNotComputed (TaskGenerator::
// IsFailedStatistic), and every decision refuses the same values
// (IsStatisticComputed). So a value that is not finite never is a
// statistic: ComputedOrNot gives such a value as kStatisticNotComputed, and
// a finite value, however large, passes as it is (+1e100 is the value some
// statistics take for "beyond every bound").

#include <cmath>
#include <limits>

inline constexpr double kStatisticNotComputed = -1e100;

// Whether a raw value is a statistic by that rule: above
// kStatisticNotComputed and finite.
inline bool IsComputedValue(double statistic) {
    return statistic > kStatisticNotComputed && statistic < std::numeric_limits<double>::infinity();
}

// The value itself when finite, kStatisticNotComputed when it is not a
// number or infinite.
inline double ComputedOrNot(double statistic) {
    return std::isfinite(statistic) ? statistic : kStatisticNotComputed;
}
