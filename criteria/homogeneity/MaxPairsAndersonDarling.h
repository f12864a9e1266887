#pragma once
// The largest two-sample Anderson-Darling-Pettitt A2 over the pairs of
// samples, with the tie rule of the two-sample test. Laws fitted by k: the
// limit law a2 for two samples, shifted and scaled beta laws of the third kind
// for 3 .. 11; none beyond.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/homogeneity/MaxOverPairs.h"

class Criterion_KHomogeneityAndersonDarling
    : public NamedCriterion<Criterion_KHomogeneityAndersonDarling, MaxOverPairsCriterion,
                            "Criterion_KHomogeneityAndersonDarling"> {
public:
    Criterion_KHomogeneityAndersonDarling();
    Distribution* LimitingLaw(ParametersSet* request) override;
    double PairStatistic(Sample* a, Sample* b) override;
};
