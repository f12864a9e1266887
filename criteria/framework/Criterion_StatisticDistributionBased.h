#pragma once
// The base of the criteria whose statistic has a known law under the
// hypothesis: the decision reads the tail probabilities from that law.

#include "criteria/framework/CriterionBase.h"

class Criterion_StatisticDistributionBased : public CriterionBase {
public:
    ~Criterion_StatisticDistributionBased() override;
    // Computes the statistic, then asks for the limiting law, so that a law
    // chosen by the estimates sees the fitted law: while LimitingLaw runs, the
    // first law of the request's "DistributionsList" carries the fitted
    // parameter values under its own estimated flags. Decides by the law.
    // Never null:
    // a statistic that could not be computed, or a request without a known
    // law, gives a failed result holding the statistic. The fitted law goes
    // to the result in every case. Guarded as GuardedDecision says.
    TestingResult* Test(ParametersSet* request) override;
    // The law of the statistic under the hypothesis for this request, a new
    // law owned by the caller; null when none is known.
    virtual Distribution* LimitingLaw(ParametersSet* request) = 0;

private:
    TestingResult* DecideByLaw(ParametersSet* request);
};
