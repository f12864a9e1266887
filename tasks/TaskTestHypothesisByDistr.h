#pragma once
// Decides the criteria of a request again, each against the sample of its
// statistic simulated under the hypothesis: criterion i with the observed
// statistic i ("CriteriaStatisticsList") and the simulated sample i
// ("ReturnSamplesList"). The whole work runs inside Start, on the calling
// thread.

#include "tasks/TaskTestHypothesis.h"

class TaskTestHypothesisByDistr : public TaskTestHypothesis {
public:
    explicit TaskTestHypothesisByDistr(ParametersSet* request);

    // Always 1. A criterion without its statistic or its simulated sample
    // (shorter lists, a failed simulation) gets a failed result.
    int Start() override;
};
