#pragma once
// The Anderson-Darling test with its distances in the second computing form,
// -n - (1/n) sum (2i - 1) [ln F(u(i)) + ln(1 - F(v(n + 1 - i)))], which reads
// the two tails from two orderings of interval data; its statistic and law
// are those of the Anderson-Darling test.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/OmegaBase.h"

class Criterion_GoodnessOfFitAndersonDarlingMod
    : public NamedCriterion<Criterion_GoodnessOfFitAndersonDarlingMod, Criterion_OmegaBase,
                            "Criterion_GoodnessOfFitAndersonDarlingMod"> {
public:
    Criterion_GoodnessOfFitAndersonDarlingMod();
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    Observation StatisticFor(const Sample& sample, const Distribution& law) const override;
    // u and v: centres and centres; right and left bounds; left and right bounds.
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
};

// The second form over ascending u and descending v; a logarithm of F = 0 or
// 1 gives 1e100/n or more.
double AndersonDarlingSecondForm(const Sample& sample, const Distribution& law, GofBound u, GofBound v);
