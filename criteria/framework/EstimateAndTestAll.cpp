/*
 * Runs each criterion on each pair of a sample and a law, collecting the results in one flat list.
 * Each pair gets its own parameter set, built from the base set with the pair's objects put in,
 * and its criteria run on that set one after another before it is torn down. The results stay
 * under smart pointers until the loops are done and are then handed over as raw pointers. A step
 * callback that answers false stops the whole batch.
 */
#include "criteria/framework/EstimateAndTestAll.h"

#include <memory>

#include "distributions/Distribution.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace {

// The parameter set of one pair. The borrowed sample, law and grouping
// settings are let go before the set is deleted, so that deleting it frees
// only what it made: the one-entry lists, the copied options and the copies
// of the other parameters.
class PairSet {
public:
    PairSet(const ParametersSet& baseSet, Sample* sample, Distribution* law, const StatOpt& options,
            GroupingSettings& grouping)
        : set_(baseSet) {
        // Each key is replaced only where the base set already has it, so a criterion that looks
        // for a missing key still finds it missing.
        if (set_.Has(ParamKey::SamplesList))
            set_.Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{sample}));
        if (set_.Has(ParamKey::DistributionsList))
            set_.Set(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{law}));
        if (set_.Has(ParamKey::StatisticOptions))
            set_.Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, new StatOpt(options)));
        if (set_.Has(ParamKey::GroupingSettings))
            set_.Set(new ParameterGroupingSettings(ParamKey::GroupingSettings, &grouping));
    }
    // This body runs before set_ is destroyed, which is what makes it the place to let go of the
    // borrowed objects; left in the lists, the caller's sample and law would be freed with the
    // set.
    ~PairSet() {
        if (Parameter* p = set_.Get(ParamKey::SamplesList))
            if (std::vector<Sample*>* list = p->GetSamples())
                for (Sample*& s : *list) s = nullptr;
        if (Parameter* p = set_.Get(ParamKey::DistributionsList))
            if (DistributionsList* list = p->GetDistributions())
                for (Distribution*& d : *list) d = nullptr;
        if (Parameter* p = set_.Get(ParamKey::GroupingSettings)) p->Reset();
    }
    PairSet(const PairSet&) = delete;
    PairSet& operator=(const PairSet&) = delete;

    ParametersSet* Get() { return &set_; }

private:
    ParametersSet set_;
};

}  // namespace

std::vector<TestingResult*> EstimateAndTestAll(const std::vector<CriterionBase*>& criteria,
                                               const std::vector<Distribution*>& laws,
                                               const std::vector<Sample*>& samples, const StatOpt& options,
                                               const ParametersSet& baseSet, GroupingSettings& grouping) {
    // An empty function tests false, so the loop makes no step calls.
    return EstimateAndTestAll(criteria, laws, samples, options, baseSet, grouping, {});
}

std::vector<TestingResult*> EstimateAndTestAll(const std::vector<CriterionBase*>& criteria,
                                               const std::vector<Distribution*>& laws,
                                               const std::vector<Sample*>& samples, const StatOpt& options,
                                               const ParametersSet& baseSet, GroupingSettings& grouping,
                                               const std::function<bool(int done, int total)>& step) {
    std::vector<std::unique_ptr<TestingResult>> results;
    // For 2 samples, 3 laws and 2 criteria the total is 12, and sample 1, law 2, criterion 0 (from
    // zero) lands at (1 * 3 + 2) * 2 + 0 = 10.
    const std::size_t total = samples.size() * laws.size() * criteria.size();
    results.reserve(total);
    if (criteria.empty()) return {};
    bool going = true;
    for (Sample* sample : samples) {
        for (Distribution* law : laws) {
            // After a stop, each remaining sample leaves here at its first law, before a set is
            // built for it.
            if (!going) break;
            PairSet pair(baseSet, sample, law, options, grouping);
            for (CriterionBase* criterion : criteria) {
                if (criterion->AcceptsParameters(*pair.Get())) {
                    results.emplace_back(criterion->Test(pair.Get()));
                } else {
                    // A refused criterion still fills its slot, which keeps the index formula
                    // valid for the entries after it.
                    const Observation notComputed(0, -kInfiniteBound, -kInfiniteBound, 1);
                    results.emplace_back(NewFailedResult(notComputed, 1, kParametersNotAcceptedMessage));
                }
                if (step && !step(static_cast<int>(results.size()), static_cast<int>(total))) {
                    going = false;
                    break;
                }
            }
        }
    }
    std::vector<TestingResult*> out;
    // Reserving first means no push_back has to allocate after a release, so a released result
    // cannot be lost to an exception.
    out.reserve(results.size());
    for (auto& result : results) out.push_back(result.release());
    return out;
}
