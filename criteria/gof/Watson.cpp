// Watson's test: U^2 = S2 - n M^2 - 2 S3/n + (n + 1) M + n/12 over the
// distribution values F(i) (S1 = sum F, S2 = sum F^2, S3 = sum i F, M = S1/n),
// the variance of the deviation rather than its mean square, with Stephens'
// modification (U^2 - 0.1/n + 0.1/n^2)(1 + 0.8/n); decided by Watson's law
// under a simple hypothesis. The statistic reads the law's plain Cdf.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/GofOrderings.h"
#include "criteria/gof/NonparametricGoodnessOfFit.h"
#include "distributions/DWatson.h"

class Criterion_GoodnessOfFitWatson
    : public NamedCriterion<Criterion_GoodnessOfFitWatson, Criterion_NonparametricGoodnessOfFit,
                            "Criterion_GoodnessOfFitWatson"> {
public:
    Criterion_GoodnessOfFitWatson();
    Observation StatisticObservation(ParametersSet* request) override;
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    // U^2 without the modification over the centres, F by CheckedCdf.
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
    // The modified statistic over left and over right bounds; -1e100 for an
    // empty sample.
    virtual Observation StatisticFor(const Sample& sample, const Distribution& law) const;
};

// U^2 over one ordering, F by Cdf (plain) or CheckedCdf.
double WatsonU2(const Sample& sample, const Distribution& law, GofBound bound, bool plainCdf) {
    const double n = static_cast<double>(sample.Volume());
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, e = 0.0;
    for (int i = 0; i < sample.Count(); ++i) {
        const double x = OrderedValue(sample, bound, i);
        const double f = plainCdf ? law.Cdf(x) : law.CheckedCdf(x);
        const double w = static_cast<double>(OrderedWeight(sample, bound, i));
        // Ranks e + 1 .. e + w.
        s1 += w * f;
        s2 += w * f * f;
        s3 += f * (w * (2.0 * e + w + 1.0) / 2.0);
        e += w;
    }
    const double M = s1 / n;
    return s2 - n * M * M - 2.0 * s3 / n + (n + 1.0) * M + n / 12.0;
}

Criterion_GoodnessOfFitWatson::Criterion_GoodnessOfFitWatson() {
    SetInfo("Критерий Ватсона", "Критерий Ватсона", "Критерий Ватсона");
}

Observation Criterion_GoodnessOfFitWatson::StatisticObservation(ParametersSet* request) {
    const Sample* sample = SampleUnderTest(*request);
    const Distribution* law = FirstLaw(*request);
    if (sample == nullptr || law == nullptr) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    return StatisticFor(*sample, *law);
}

Distribution* Criterion_GoodnessOfFitWatson::SimpleLimitingLaw(ParametersSet*) { return new DWatson; }

Observation Criterion_GoodnessOfFitWatson::StatisticFor(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    const double n = static_cast<double>(sample.Volume());
    const auto modified = [n](double u2) { return (u2 - 0.1 / n + 0.1 / (n * n)) * (1.0 + 0.8 / n); };
    const double left = modified(WatsonU2(sample, law, GofBound::Left, true));
    const double right = sample.Type() == 0 ? left : modified(WatsonU2(sample, law, GofBound::Right, true));
    return Observation(0, left, right, 1);
}

double Criterion_GoodnessOfFitWatson::DistanceMidpoint(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return WatsonU2(sample, law, GofBound::Centre, false);
}

double Criterion_GoodnessOfFitWatson::DistanceOptimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return StatisticFor(sample, law).left;
}

double Criterion_GoodnessOfFitWatson::DistancePessimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return StatisticFor(sample, law).right;
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitWatson);
}  // namespace
