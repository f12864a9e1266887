/*
 * Sorts a weighted sample into cells cut by the request's own points, pairs them with their
 * probabilities under the law, and hands both to the concrete test's CellsStatistic. P points give
 * P + 1 cells, the last one unbounded above. Without a grouping of type GR_OWN no cells are
 * formed.
 */
#include "criteria/gof/DiscreteCells.h"

#include <algorithm>

#include "criteria/framework/CriterionInfo.h"
#include "distributions/Distribution.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

// When this returns false the cells may be untouched or partly filled, so the caller must not read
// them.
bool FillDiscreteCells(ParametersSet* request, DiscreteCells& cells) {
    const Sample* sample = request->GetSampleToTest(ParamKey::SamplesList);
    const Distribution* law = request->GetDistributionAt(ParamKey::DistributionsList, 0);
    const GroupingSettings* grouping = request->GetGroupingSettings(ParamKey::GroupingSettings);
    if (sample == nullptr || law == nullptr || grouping == nullptr || grouping->Type() != GR_OWN) return false;
    const std::vector<double>& q = grouping->OwnPoints();
    if (q.empty()) return false;
    const std::size_t P = q.size();
    cells.observed.assign(P + 1, 0.0);
    cells.prob.assign(P + 1, 0.0);
    cells.N = 0;
    const int count = sample->Count();
    for (int i = 0; i < count; ++i) {
        const Observation& r = sample->xi(i);
        const double w = static_cast<double>(r.weight);
        // The points must be in ascending order for the binary search. A value equal to a point
        // falls in the cell that ends there: with points 0, 1, 2 the value 1 goes to cell 1, 1.5
        // to cell 2 and 3 to cell 3.
        cells.observed[std::lower_bound(q.begin(), q.end(), r.left) - q.begin()] += w;
        cells.N += w;
    }
    // N is the sum of weights, not the number of records, so an empty sample and one of zero total
    // weight both end here.
    if (cells.N <= 0) return false;
    double previous = 0;
    for (std::size_t j = 0; j < P; ++j) {
        const double F = law->CheckedCdf(q[j]);
        cells.prob[j] = F - previous;
        previous = F;
    }
    // The last cell takes the remainder, so the probabilities sum to 1: CDF values 0.2 and 0.7
    // give 0.2, 0.5 and 0.3.
    cells.prob[P] = 1 - previous;
    return true;
}

DiscreteGoodnessOfFit::DiscreteGoodnessOfFit(const char* name, const char* note) {
    info.name = name;
    info.filename = name;
    info.note = note;
    info.group = kCategoryDiscrete;
    // Called from a constructor, this runs the version of this class even if a derived test
    // overrides it.
    DeclareParameters();
}

void DiscreteGoodnessOfFit::DeclareParameters() {
    declaredParameters.Set(NewParameterInt(ParamKey::SamplesList, 1));
    declaredParameters.Set(NewParameterInt(ParamKey::DistributionsList, 1));
    declaredParameters.Set(NewParameterInt(ParamKey::StatisticOptions, 1));
    declaredParameters.Set(NewParameterInt(ParamKey::SampleToTestIndex, 0));
    declaredParameters.Set(NewParameterInt(ParamKey::GroupingSettings, 1));
}

bool DiscreteGoodnessOfFit::AcceptsParameters(const ParametersSet& request) const {
    if (!Criterion_StatisticDistributionBased::AcceptsParameters(request)) return false;
    const GroupingSettings* grouping = request.GetGroupingSettings(ParamKey::GroupingSettings);
    return grouping != nullptr && grouping->Type() == GR_OWN;
}

double DiscreteGoodnessOfFit::Statistic(ParametersSet* request) {
    DiscreteCells cells;
    // An empty list of points passes AcceptsParameters, which checks only the type, and is turned
    // into the not-computed value here.
    if (!FillDiscreteCells(request, cells)) return kStatisticNotComputed;
    return CellsStatistic(cells);
}
