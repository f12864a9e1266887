#pragma once
// How a sample is cut into the subgroups of a Shewhart chart, and the chart's
// values: one statistic of the chart's criterion per subgroup.
//   block charts (means, medians, extreme values, standard deviations,
//     ranges): floor(N/n) disjoint blocks of n consecutive values, the
//     remainder left out;
//   moving charts (moving means and medians): the N - n + 1 windows of n
//     consecutive values;
//   individual values: N subgroups of one value.

#include <vector>

#include "criteria/shewhart/ControlLimits.h"

class CriterionBase;

namespace shewhart {

bool IsMovingChart(ChartKind kind);

// The subgroups of the values, each a list of values in stored order.
std::vector<std::vector<double>> CutSubgroups(ChartKind kind, const std::vector<double>& values, int n);

// The statistic of the criterion on each subgroup, in subgroup order: each
// subgroup goes to the criterion as an exact sample alone in "SamplesList".
std::vector<double> ChartValues(ChartKind kind, CriterionBase& criterion, const std::vector<double>& values, int n);

}  // namespace shewhart
