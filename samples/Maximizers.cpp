#include "samples/Maximizers.h"

#include <atomic>

#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "params/StatOpt.h"
#include "samples/EstimationObjectives.h"
#include "samples/Sample.h"
#include "samples/SearchCore.h"

namespace {

// The objective of one maximisation with everything it is evaluated with.
struct Objective {
    const Sample& sample;
    Distribution& law;
    EstimationCriterion* criterion;
    const StatOpt& options;
    const GroupingSettings* grouping;

    double Value() const { return EstimationObjectiveValue(sample, law, criterion, options, grouping); }
    double Derivative(int i) const { return ObjectiveDerivative(i, sample, law, criterion, options, grouping); }
    double SecondDerivative(int i, int j) const {
        return ObjectiveSecondDerivative(i, j, sample, law, criterion, options, grouping);
    }
};

int MaxIterations() { return GlobalOptions.MaxIteration.load(std::memory_order_relaxed); }

// The estimation objective as the search core sees it: a point may be
// evaluated when the law finds its parameters valid.
class CoreObjective final : public SearchObjective {
public:
    explicit CoreObjective(const Objective& objective) : obj_(objective) {}
    double Value() override { return obj_.Value(); }
    double Derivative(int i) override { return obj_.Derivative(i); }
    double SecondDerivative(int i, int j) override { return obj_.SecondDerivative(i, j); }
    bool Feasible() override { return obj_.law.AreParametersValid() != 0; }

private:
    const Objective& obj_;
};

// The data's spread as the older engine takes it: from the smallest right
// end to the largest left end of the records.
double Spread(const Sample& sample) {
    const int n = sample.Count();
    return n > 0 ? sample.OrderedXa(n - 1) - sample.OrderedXb(0) : 0;
}

}  // namespace

double MaximizeObjective(int parameterCount, const Sample& sample, Distribution& law,
                         EstimationCriterion* criterion, const StatOpt& options,
                         const GroupingSettings* grouping, SearchOutcome* outcome) {
    const Objective obj{sample, law, criterion, options, grouping};
    CoreObjective core(obj);
    return EstimationSearch(law, parameterCount, options.search, options.eps, options.epsf, MaxIterations(),
                            Spread(sample), options.est_subj, core, outcome);
}

double MaximizeOneParameter(const Sample& sample, Distribution& law, int i, EstimationCriterion* criterion,
                            const StatOpt& options, SearchOutcome* outcome) {
    // The walks only ever pull back towards valid points, so the start must be one.
    if (!law.IsParameterValid(i) || !law.AreParametersValid()) {
        if (outcome != nullptr) *outcome = SearchOutcome{0, false, SearchExit::NoDirection, 0, true};
        return 0;
    }
    const Objective obj{sample, law, criterion, options, nullptr};
    CoreObjective core(obj);
    return BracketNewtonSearch(law, i, options.eps, options.epsf, MaxIterations(), core, outcome);
}
