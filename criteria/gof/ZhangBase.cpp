/*
 * Builds the interval statistic and three distances from a subclass's Pass, which scores one
 * ordering. StatisticObservation, DistanceOptimist and DistancePessimist go through StatisticFor;
 * DistanceMidpoint calls Pass directly.
 */
#include "criteria/gof/ZhangBase.h"

Observation Criterion_GoodnessOfFitZhangBase::StatisticObservation(ParametersSet* request) {
    const Sample* sample = SampleUnderTest(*request);
    const Distribution* law = FirstLaw(*request);
    if (sample == nullptr || law == nullptr) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    return StatisticFor(*sample, *law);
}

Distribution* Criterion_GoodnessOfFitZhangBase::SimpleLimitingLaw(ParametersSet*) { return nullptr; }

Observation Criterion_GoodnessOfFitZhangBase::StatisticFor(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    const double left = Pass(sample, law, GofBound::Left);
    // Type 0 reuses the left value, sparing a second pass over the sample.
    const double right = sample.Type() == 0 ? left : Pass(sample, law, GofBound::Right);
    return Observation(0, left, right, 1);
}

double Criterion_GoodnessOfFitZhangBase::DistanceMidpoint(const Sample& sample, const Distribution& law) const {
    // The Zhang passes loop from 1 to the volume, so an empty sample would otherwise score 0.
    if (sample.Volume() <= 0) return kGofInfinite;
    return Pass(sample, law, GofBound::Centre);
}

double Criterion_GoodnessOfFitZhangBase::DistanceOptimist(const Sample& sample, const Distribution& law) const {
    // Tested before StatisticFor, whose -1e100 for an empty sample would rank as the smallest
    // distance instead of the largest.
    if (sample.Volume() <= 0) return kGofInfinite;
    return StatisticFor(sample, law).left;
}

double Criterion_GoodnessOfFitZhangBase::DistancePessimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return StatisticFor(sample, law).right;
}
