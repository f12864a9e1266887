// The Cramer-von Mises-Smirnov test: n times the omega-square statistic,
// 1/(12n) + sum (F(x(i)) - (2i - 1)/(2n))^2, decided by the limiting law a1
// under a simple hypothesis.

#include <cstdint>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/OmegaBase.h"
#include "distributions/Da1CramerMises.h"

// This definition must stay token for token the same as the one in OmegaSmall.h, so change both
// together; including that header here as well would define the class twice.
class Criterion_GoodnessOfFitOmegaSmall
    : public NamedCriterion<Criterion_GoodnessOfFitOmegaSmall, Criterion_OmegaBase,
                            "Criterion_GoodnessOfFitOmegaSmall"> {
public:
    Criterion_GoodnessOfFitOmegaSmall();
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    Observation StatisticFor(const Sample& sample, const Distribution& law) const override;
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
};

Criterion_GoodnessOfFitOmegaSmall::Criterion_GoodnessOfFitOmegaSmall() {
    SetInfo("Критерий Крамера–Мизеса–Смирнова", "Критерий Крамера–Мизеса–Смирнова",
            "Критерий Крамера–Мизеса–Смирнова");
}

Distribution* Criterion_GoodnessOfFitOmegaSmall::SimpleLimitingLaw(ParametersSet*) { return new Da1; }

// The left end is never above the right one: each unit adds either nothing or one of its two
// squared deviations to the optimist sum, and the larger of the two to the pessimist sum.
Observation Criterion_GoodnessOfFitOmegaSmall::StatisticFor(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    // With this choice an exact sample skips the logarithms, so the ad fields carry no
    // Anderson-Darling value and must not be read.
    const OmegaSquareRecord r = OmegaSquareStatistics(sample, law, OmegaParts::CramerMises);
    return Observation(0, r.cvmOptimist, r.cvmPessimist, 1);
}

double Criterion_GoodnessOfFitOmegaSmall::DistanceMidpoint(const Sample& sample, const Distribution& law) const {
    const std::int64_t volume = sample.Volume();
    if (volume <= 0) return kGofInfinite;
    const double n = static_cast<double>(volume);
    GofUnitCursor centre(sample, law, GofBound::Centre);
    // The cursor is started before the first Next and then read once per weight unit, Volume()
    // times rather than Count() times.
    centre.StartAscending();
    // The sum cannot fall below this term. With n = 2 and centre values 0.2 and 0.9 the positions
    // are 0.25 and 0.75, giving 1/24 + 0.0025 + 0.0225, about 0.0667.
    double sum = 1.0 / (12.0 * n);
    for (std::int64_t p = 0; p < volume; ++p) {
        const double d = centre.Next() - (2.0 * static_cast<double>(p) + 1.0) / (2.0 * n);
        sum += d * d;
    }
    return sum;
}

double Criterion_GoodnessOfFitOmegaSmall::DistanceOptimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return OmegaSquareStatistics(sample, law, OmegaParts::CramerMises).cvmOptimist;
}

double Criterion_GoodnessOfFitOmegaSmall::DistancePessimist(const Sample& sample, const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return OmegaSquareStatistics(sample, law, OmegaParts::CramerMises).cvmPessimist;
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitOmegaSmall);
}  // namespace
