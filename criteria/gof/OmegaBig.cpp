/*
 * Computes the Anderson-Darling statistic and registers its criterion during static
 * initialisation. The statistic and the optimist and pessimist distances read the two ends that
 * OmegaSquareStatistics returns, while the midpoint distance runs its own sum over centre values.
 * An empty sample yields the not-computed marker as a statistic but kGofInfinite as a distance.
 */
#include "criteria/gof/OmegaBig.h"

#include <cmath>
#include <cstdint>

#include "criteria/framework/TestManager.h"
#include "distributions/Da2AndersonDarling.h"

Criterion_GoodnessOfFitOmegaBig::Criterion_GoodnessOfFitOmegaBig() {
    SetInfo("Критерий Андерсона–Дарлинга", "Критерий Андерсона–Дарлинга", "Критерий Андерсона–Дарлинга");
}

Distribution* Criterion_GoodnessOfFitOmegaBig::SimpleLimitingLaw(ParametersSet*) { return new Da2; }

Observation Criterion_GoodnessOfFitOmegaBig::StatisticFor(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    // For an exact sample this choice leaves the Cramer-von Mises fields without their sum, so
    // only the ad fields may be read here.
    const OmegaSquareRecord r = OmegaSquareStatistics(sample, law, OmegaParts::AndersonDarling);
    return Observation(0, r.adOptimist, r.adPessimist, 1);
}

double Criterion_GoodnessOfFitOmegaBig::DistanceMidpoint(const Sample& sample, const Distribution& law) const {
    const std::int64_t volume = sample.Volume();
    if (volume <= 0) return kGofInfinite;
    const double n = static_cast<double>(volume);
    GofUnitCursor centre(sample, law, GofBound::Centre);
    centre.StartAscending();
    double sum = 0.0;
    for (std::int64_t p = 0; p < volume; ++p) {
        const double W = (2.0 * static_cast<double>(p) + 1.0) / (2.0 * n);
        const double f = centre.Next();
        // One unit at F = 0 or 1 replaces the whole sum, so the distance ends near 2 *
        // kGofInfinite; later finite terms are too small to change it.
        if (f <= 0.0 || f >= 1.0)
            sum = -kGofInfinite;
        else
            sum += W * std::log(f) + (1.0 - W) * std::log1p(-f);
    }
    return -n - 2.0 * sum;
}

double Criterion_GoodnessOfFitOmegaBig::DistanceOptimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return OmegaSquareStatistics(sample, law, OmegaParts::AndersonDarling).adOptimist;
}

double Criterion_GoodnessOfFitOmegaBig::DistancePessimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return OmegaSquareStatistics(sample, law, OmegaParts::AndersonDarling).adPessimist;
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitOmegaBig);
}  // namespace
