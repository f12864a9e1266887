/*
 * Cuts a series of values into chart subgroups and runs a criterion's statistic on each.
 * ChartValues takes its groups from CutSubgroups, loads them one after another into a single
 * reused sample, and calls Statistic directly, without the checks made in Test.
 */
#include "criteria/shewhart/ChartSubgroups.h"

#include <algorithm>
#include <memory>

#include "criteria/framework/CriterionBase.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace shewhart {

bool IsMovingChart(ChartKind kind) { return kind == ChartKind::MovingMean || kind == ChartKind::MovingMedian; }

std::vector<std::vector<double>> CutSubgroups(ChartKind kind, const std::vector<double>& values, int n) {
    std::vector<std::vector<double>> subgroups;
    const std::size_t N = values.size();
    // Individual charts ignore n, so this case comes before the size checks.
    if (kind == ChartKind::Individual) {
        for (double x : values) subgroups.push_back({x});
        return subgroups;
    }
    if (n < 1 || N < static_cast<std::size_t>(n)) return subgroups;
    const std::size_t size = static_cast<std::size_t>(n);
    const std::size_t step = IsMovingChart(kind) ? 1 : size;
    // With 10 values and n = 3, blocks start at 0, 3 and 6 and drop the last value, while moving
    // windows start at 0 to 7. Testing first + size avoids an unsigned subtraction.
    for (std::size_t first = 0; first + size <= N; first += step)
        subgroups.emplace_back(values.begin() + first, values.begin() + first + size);
    return subgroups;
}

std::vector<double> ChartValues(ChartKind kind, CriterionBase& criterion, const std::vector<double>& values, int n) {
    std::vector<double> statistics;
    const std::vector<std::vector<double>> subgroups = CutSubgroups(kind, values, n);
    if (subgroups.empty()) return statistics;
    // One sample of the subgroup size serves every subgroup: the values are
    // overwritten and sorted again for each (the median reads them ordered).
    const int size = static_cast<int>(subgroups.front().size());
    Sample* subgroup = CreateExactSample(size, "subgroup");
    if (subgroup == nullptr) return statistics;
    ParametersSet request;
    request.Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{subgroup}));
    statistics.reserve(subgroups.size());
    for (const std::vector<double>& group : subgroups) {
        for (int i = 0; i < size; ++i) {
            subgroup->xa(i, group[i]);
            // Both ends of the record get the same value, which keeps it exact; setting one alone
            // would leave the previous subgroup's other end.
            subgroup->xb(i, group[i]);
        }
        subgroup->Sort();
        statistics.push_back(criterion.Statistic(&request));
    }
    return statistics;
}

}  // namespace shewhart
