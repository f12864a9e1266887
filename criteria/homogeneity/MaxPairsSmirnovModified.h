#pragma once
// The largest modified Smirnov statistic over the pairs of samples, the
// distance taken over the pooled values with tied values counted together,
// so that equal samples are at distance 0 however they are rounded. Laws
// fitted by k: the bare Kolmogorov law for two samples, shifted and scaled
// beta laws of the third kind for 3 .. 11; none beyond.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/homogeneity/MaxOverPairs.h"

class Criterion_KHomogeneitySmirnovModif
    : public NamedCriterion<Criterion_KHomogeneitySmirnovModif, MaxOverPairsCriterion,
                            "Criterion_KHomogeneitySmirnovModif"> {
public:
    Criterion_KHomogeneitySmirnovModif();
    Distribution* LimitingLaw(ParametersSet* request) override;
    double PairStatistic(Sample* a, Sample* b) override;
};
