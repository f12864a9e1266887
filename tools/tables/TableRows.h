#pragma once
// One row of a percentage-point table from simulated statistics: its levels
// by tail kind, its points, the Monte Carlo error of its 5% points and the
// seed it is simulated with.
//
// Layouts, as the decision by tables reads them (p runs over the tail
// probabilities below): right tail, the points at 1 - p; left tail, at p;
// absolute value, the points of |S| at 1 - p under the levels 1 - p/2; two
// tails, the points at p/2 (lower half) then at 1 - p/2 (upper half). The
// levels of every layout ascend.

#include <cstdint>
#include <string>
#include <vector>

#include "criteria/framework/QuantilesTable.h"

namespace tables {

inline constexpr double kTailProbabilities[] = {0.5, 0.25, 0.15, 0.1, 0.05, 0.025, 0.01, 0.005, 0.001};

svector RowLevels(int kind);
// The points of the row from the statistics sorted ascending; for the
// absolute-value kind from their absolute values sorted ascending.
svector RowPoints(int kind, const std::vector<double>& sorted);
// The q-quantile of sorted values, interpolated linearly between order
// statistics (position (N - 1) q).
double Quantile(const std::vector<double>& sorted, double q);
// Half the width of the 95% order-statistic interval of the q-quantile,
// relative to the quantile's size, or to a hundredth of the spread of the
// middle half when that is larger; 0 when the interval holds one value.
double RelativeError(const std::vector<double>& sorted, double q);
// The larger relative error of the row's 5% points: the upper one for the
// right tail and absolute value, the lower one for the left tail, both at
// 2.5% and 97.5% for two tails.
double FivePercentError(int kind, const std::vector<double>& sorted);
// The positions of the 5% points in a row of the kind: the upper one for
// the right tail and absolute value, the lower one for the left tail, 2.5%
// and 97.5% for two tails.
std::vector<std::size_t> FivePercentIndexes(int kind);
// A value rounded to six significant digits: well inside the Monte Carlo
// error, and a short text in the table files.
double RoundPoint(double value);
// The seed of a row: a hash of the criterion's name and the sizes, so that
// a row comes out the same whatever else is simulated and in what order.
std::uint32_t RowSeed(const std::string& name, const VolumeList& sizes);

}  // namespace tables
