#pragma once
// The largest two-sample Lehmann-Rosenblatt T over the pairs of samples.
// Laws fitted by k: the limit law a1 for two samples, shifted and scaled
// Johnson SB laws for 3 .. 11; none beyond.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/homogeneity/MaxOverPairs.h"

class Criterion_KHomogeneityLehmannRosenblatt
    : public NamedCriterion<Criterion_KHomogeneityLehmannRosenblatt, MaxOverPairsCriterion,
                            "Criterion_KHomogeneityLehmannRosenblatt"> {
public:
    Criterion_KHomogeneityLehmannRosenblatt();
    Distribution* LimitingLaw(ParametersSet* request) override;
    double PairStatistic(Sample* a, Sample* b) override;
};
