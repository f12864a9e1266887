// Kuiper's test: V = sqrt(n) (D+ + D-) + 1 / (3 sqrt n), decided by Kuiper's
// law under a simple hypothesis. The deviations are taken at the records
// only; for interval data the statistic is V by left bounds and V by right
// bounds, which need not come in increasing order.

#include <algorithm>
#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/GofOrderings.h"
#include "criteria/gof/NonparametricGoodnessOfFit.h"
#include "distributions/DKuiper.h"

// The request's sample and first law go through StatisticObservation to StatisticFor, which runs
// KuiperPass once per bound. The distances for fitting are V itself, correction included: for a
// fixed n the scale and the added term are constants, so the law that minimises V also minimises
// D+ + D-.
class Criterion_GoodnessOfFitKuiper
    : public NamedCriterion<Criterion_GoodnessOfFitKuiper, Criterion_NonparametricGoodnessOfFit,
                            "Criterion_GoodnessOfFitKuiper"> {
public:
    Criterion_GoodnessOfFitKuiper();
    Observation StatisticObservation(ParametersSet* request) override;
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
    // -1e100 for an empty sample.
    virtual Observation StatisticFor(const Sample& sample, const Distribution& law) const;
};

// V over one ordering.
double KuiperPass(const Sample& sample, const Distribution& law, GofBound bound) {
    // Volume is the total weight, not the record count, and must be positive: it is a divisor here
    // and in the correction, so callers turn empty samples away first.
    const double n = static_cast<double>(sample.Volume());
    double plus = 0.0, minus = 0.0, c = 0.0;
    for (int i = 0; i < sample.Count(); ++i) {
        const double f = law.CheckedCdf(OrderedValue(sample, bound, i));
        const double w = static_cast<double>(OrderedWeight(sample, bound, i));
        // D+ is read just after the jump at the record and D- just before it, so c may grow only
        // after both. Unit weights with F = 0.3, 0.6 give D+ = 1 - 0.6 = 0.4 and D- = 0.3 - 0 =
        // 0.3.
        plus = std::max(plus, (c + w) / n - f);
        minus = std::max(minus, f - c / n);
        c += w;
    }
    const double root = std::sqrt(n);
    // In that example n = 2, so V = 1.414 * 0.7 + 1 / 4.243 = 1.226.
    return root * (plus + minus) + 1.0 / (3.0 * root);
}

Criterion_GoodnessOfFitKuiper::Criterion_GoodnessOfFitKuiper() {
    SetInfo("Критерий Купера", "Критерий Купера", "Универсальный критерий согласия");
}

Observation Criterion_GoodnessOfFitKuiper::StatisticObservation(ParametersSet* request) {
    const Sample* sample = SampleUnderTest(*request);
    const Distribution* law = FirstLaw(*request);
    if (sample == nullptr || law == nullptr) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    return StatisticFor(*sample, *law);
}

Distribution* Criterion_GoodnessOfFitKuiper::SimpleLimitingLaw(ParametersSet*) { return new DKuiper; }

Observation Criterion_GoodnessOfFitKuiper::StatisticFor(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    const double left = KuiperPass(sample, law, GofBound::Left);
    // Type 0 reuses the left value, which saves a second pass and makes both ends of the
    // observation equal.
    const double right = sample.Type() == 0 ? left : KuiperPass(sample, law, GofBound::Right);
    return Observation(0, left, right, 1);
}

double Criterion_GoodnessOfFitKuiper::DistanceMidpoint(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return KuiperPass(sample, law, GofBound::Centre);
}

double Criterion_GoodnessOfFitKuiper::DistanceOptimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    // This is V by left bounds, which for interval data may exceed the value DistancePessimist
    // returns.
    return StatisticFor(sample, law).left;
}

double Criterion_GoodnessOfFitKuiper::DistancePessimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return StatisticFor(sample, law).right;
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitKuiper);
}  // namespace
