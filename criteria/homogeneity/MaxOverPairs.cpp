/*
 * Checks all samples first, then reduces the pair statistics of a derived class to their maximum.
 */
#include "criteria/homogeneity/MaxOverPairs.h"

#include "criteria/homogeneity/HomogeneityShape.h"
#include "samples/Sample.h"

double MaxOverPairsCriterion::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    const std::size_t k = samples.size();
    // Just below zero, so a pair statistic of 0 still replaces it. A pair that yields
    // kStatisticNotComputed never exceeds it and leaves the maximum to the others.
    double best = -1e-100;
    if (k < 2) return best;
    for (const Sample* s : samples)
        if (s == nullptr || s->Count() <= 0) return kStatisticNotComputed;
    for (std::size_t i = 0; i + 1 < k; ++i)
        for (std::size_t j = i + 1; j < k; ++j) {
            const double v = PairStatistic(samples[i], samples[j]);
            if (v > best) best = v;
        }
    return best;
}

void MaxOverPairsCriterion::DeclareParameters() { DeclareSamples(declaredParameters, kAnySamples); }

int MaxOverPairsCriterion::CriticalRegionKind() const { return kRightTail; }
