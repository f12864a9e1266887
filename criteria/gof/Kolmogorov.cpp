/*
 * Scales the largest deviations between the empirical function and the law into Bolshev's
 * corrected statistic, and also offers them unscaled as distances for fitting. StatisticFor takes
 * the deviations of both orderings from KolmogorovDeviations and pairs them into a lower and an
 * upper end; the midpoint distance makes a single pass over interval centres. An empty sample is
 * turned away first, because the formulas divide by n.
 */
#include "criteria/gof/Kolmogorov.h"

#include <algorithm>
#include <cmath>

#include "criteria/framework/TestManager.h"
#include "distributions/D99Kolmogorov.h"

Criterion_GoodnessOfFitKolmogorov::Criterion_GoodnessOfFitKolmogorov() {
    SetInfo("Критерий Колмогорова", "Критерий Колмогорова", "Универсальный критерий согласия");
}

Distribution* Criterion_GoodnessOfFitKolmogorov::SimpleLimitingLaw(ParametersSet*) { return new D99; }

Observation Criterion_GoodnessOfFitKolmogorov::StatisticFor(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    const KolmogorovDeviationRecord d = KolmogorovDeviations(sample, law);
    const double n = static_cast<double>(sample.Volume());
    // For n = 100 and D = 0.1 this is (60 + 1) / (6 * 10) = 1.0167.
    const auto corrected = [n](double D) { return (6.0 * n * D + 1.0) / (6.0 * std::sqrt(n)); };
    // Right bounds put the empirical function lowest and left bounds highest, so this pair holds
    // the smaller D+ and D-, the next one the larger.
    return Observation(0, corrected(std::max(d.plusRight, d.minusLeft)),
                       corrected(std::max(d.plusLeft, d.minusRight)), 1);
}

double Criterion_GoodnessOfFitKolmogorov::DistanceMidpoint(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    const GofDeviations d = DeviationPass(sample, law, GofBound::Centre);
    return std::max(d.plus, d.minus);
}

double Criterion_GoodnessOfFitKolmogorov::DistanceOptimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    const KolmogorovDeviationRecord d = KolmogorovDeviations(sample, law);
    return std::max(d.minusLeft, d.plusRight);
}

double Criterion_GoodnessOfFitKolmogorov::DistancePessimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    const KolmogorovDeviationRecord d = KolmogorovDeviations(sample, law);
    return std::max(d.plusLeft, d.minusRight);
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitKolmogorov);
}  // namespace
