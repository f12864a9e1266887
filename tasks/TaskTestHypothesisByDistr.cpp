/*
 * Pairs criteria, observed statistics and simulated samples by index and lets each criterion
 * decide from its pair. The result list comes from the base class, whose GetResult hands it out,
 * but the small-sample rules are not applied here.
 */
#include "tasks/TaskTestHypothesisByDistr.h"

#include "criteria/framework/CriterionBase.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"

TaskTestHypothesisByDistr::TaskTestHypothesisByDistr(ParametersSet* request) : TaskTestHypothesis(request) {}

int TaskTestHypothesisByDistr::Start() {
    Parameter* criteriaParameter = parameters_->Get(ParamKey::CriteriaList);
    CriteriaVector* criteria = criteriaParameter ? criteriaParameter->GetCriteria() : nullptr;
    const std::size_t count = criteria ? criteria->size() : 0;
    auto* results = new std::vector<TestingResult*>(count, nullptr);
    KeepResults(results);

    Parameter* samplesParameter = parameters_->Get(ParamKey::ReturnSamplesList);
    std::vector<Sample*>* samples = samplesParameter ? samplesParameter->GetSamples() : nullptr;
    Parameter* statisticsParameter = parameters_->Get(ParamKey::CriteriaStatisticsList);
    std::vector<Observation>* statistics = statisticsParameter ? statisticsParameter->GetObservations() : nullptr;

    for (std::size_t i = 0; i < count; ++i) {
        const CriterionBase* criterion = (*criteria)[i];
        // A null criterion keeps its null slot, so later results stay at their own index.
        if (!criterion) continue;
        // A missing observed statistic counts as one that was not computed.
        const Observation statistic =
            statistics && i < statistics->size() ? (*statistics)[i] : Observation(0, -1e100, -1e100, 1);
        // The two lists may be shorter than the criteria list: with 3 criteria, 2 statistics and 1
        // sample, criterion 1 gets its statistic and a null sample, and criterion 2 gets the
        // substitute statistic and a null sample.
        Sample* simulated = samples && i < samples->size() ? (*samples)[i] : nullptr;
        (*results)[i] = criterion->TestBySimulation(statistic, simulated);
    }
    return 1;
}
