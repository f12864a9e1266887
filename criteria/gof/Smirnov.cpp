// Smirnov's one-sided test: S = (6nD+ + 1)^2 / (9n), whose law under a simple
// hypothesis is chi-square with two degrees of freedom. For interval data
// the statistic runs from S of D+ by right bounds to S of D+ by left bounds.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/KolmogorovSmirnovBase.h"
#include "distributions/D19Gamma.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

class Criterion_GoodnessOfFitSmirnov
    : public NamedCriterion<Criterion_GoodnessOfFitSmirnov, Criterion_KolmogorovSmirnovBase,
                            "Criterion_GoodnessOfFitSmirnov"> {
public:
    Criterion_GoodnessOfFitSmirnov();
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    Observation StatisticFor(const Sample& sample, const Distribution& law) const override;
    // The transformed S: the left bound (midpoint, optimist) or the right one.
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
};

Criterion_GoodnessOfFitSmirnov::Criterion_GoodnessOfFitSmirnov() {
    SetInfo("Критерий Смирнова", "Критерий Смирнова", "Универсальный критерий согласия");
}

// Chi-square with 2 degrees of freedom: the gamma law of shape 1, scale 2.
Distribution* Criterion_GoodnessOfFitSmirnov::SimpleLimitingLaw(ParametersSet*) {
    return new DShift(new DScale(new D19(1.0, 0), 2.0, 0), 0.0, 0);
}

Observation Criterion_GoodnessOfFitSmirnov::StatisticFor(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    const KolmogorovDeviationRecord d = KolmogorovDeviations(sample, law);
    const double n = static_cast<double>(sample.Volume());
    const auto transformed = [n](double D) {
        const double t = 6.0 * n * D + 1.0;
        return t * t / (9.0 * n);
    };
    return Observation(0, transformed(d.plusRight), transformed(d.plusLeft), 1);
}

double Criterion_GoodnessOfFitSmirnov::DistanceMidpoint(const Sample& sample, const Distribution& law) const {
    return DistanceOptimist(sample, law);
}

double Criterion_GoodnessOfFitSmirnov::DistanceOptimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return StatisticFor(sample, law).left;
}

double Criterion_GoodnessOfFitSmirnov::DistancePessimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return StatisticFor(sample, law).right;
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitSmirnov);
}  // namespace
