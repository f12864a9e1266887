#pragma once
// The largest two-sample Lehmann-Rosenblatt T over the pairs of samples.
// Laws fitted by k: the limit law a1 for two samples, shifted and scaled
// Johnson SB laws for 3 .. 11; none beyond.

#include "criteria/homogeneity/MaxOverPairs.h"

class Criterion_KHomogeneityLehmannRosenblatt : public MaxOverPairsCriterion {
public:
    Criterion_KHomogeneityLehmannRosenblatt();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
    double PairStatistic(Sample* a, Sample* b) override;
};
