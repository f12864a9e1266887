/*
 * Walks a sorted sample once per ordering to find D+ and D-, which StatisticObservation leaves to
 * the derived test's StatisticFor to combine.
 */
#include "criteria/gof/KolmogorovSmirnovBase.h"

#include <algorithm>

GofDeviations DeviationPass(const Sample& sample, const Distribution& law, GofBound bound) {
    const double n = static_cast<double>(sample.Volume());
    double plus = 0.0, minus = 0.0, c = 0.0, previous = 0.0;
    for (int i = 0; i < sample.Count(); ++i) {
        const double f = law.CheckedCdf(OrderedValue(sample, bound, i));
        // On the gap before this record the empirical function is c/n.
        const double e = c / n;
        // The law climbs from previous to f while the empirical function stays at e, so both ends
        // of the gap count. Unit weights with F = 0.3, 0.6 leave D+ = 0.2 and D- = 0.3 after the
        // loop.
        plus = std::max({plus, e - f, e - previous});
        minus = std::max({minus, f - e, previous - e});
        c += static_cast<double>(OrderedWeight(sample, bound, i));
        previous = f;
    }
    // On the last gap D- cannot grow; in that example 1 - 0.6 lifts D+ to 0.4.
    plus = std::max(plus, 1.0 - previous);
    return {plus, minus};
}

KolmogorovDeviationRecord KolmogorovDeviations(const Sample& sample, const Distribution& law) {
    const GofDeviations left = DeviationPass(sample, law, GofBound::Left);
    if (sample.Type() == 0) return {left.plus, left.minus, left.plus, left.minus};
    const GofDeviations right = DeviationPass(sample, law, GofBound::Right);
    return {left.plus, left.minus, right.plus, right.minus};
}

Observation Criterion_KolmogorovSmirnovBase::StatisticObservation(ParametersSet* request) {
    const Sample* sample = SampleUnderTest(*request);
    const Distribution* law = FirstLaw(*request);
    if (sample == nullptr || law == nullptr) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    return StatisticFor(*sample, *law);
}
