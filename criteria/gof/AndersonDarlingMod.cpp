// The Anderson-Darling test with its distances in the second computing form,
// -n - (1/n) sum (2i - 1) [ln F(u(i)) + ln(1 - F(v(n + 1 - i)))], which reads
// the two tails from two orderings of interval data; its statistic and law
// are those of the Anderson-Darling test.

#include <cmath>
#include <cstdint>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/OmegaBase.h"
#include "distributions/Da2AndersonDarling.h"

class Criterion_GoodnessOfFitAndersonDarlingMod
    : public NamedCriterion<Criterion_GoodnessOfFitAndersonDarlingMod, Criterion_OmegaBase,
                            "Criterion_GoodnessOfFitAndersonDarlingMod"> {
public:
    Criterion_GoodnessOfFitAndersonDarlingMod();
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    Observation StatisticFor(const Sample& sample, const Distribution& law) const override;
    // u and v: centres and centres; right and left bounds; left and right bounds.
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
};

// The second form over ascending u and descending v; a logarithm of F = 0 or
// 1 gives 1e100/n or more.
double AndersonDarlingSecondForm(const Sample& sample, const Distribution& law, GofBound u, GofBound v) {
    const std::int64_t volume = sample.Volume();
    if (volume <= 0) return kGofInfinite;
    const double n = static_cast<double>(volume);
    GofUnitCursor up(sample, law, u), down(sample, law, v);
    up.StartAscending();
    down.StartDescending();
    double sum = 0.0;
    for (std::int64_t i = 1; i <= volume; ++i) {
        const double fu = up.Next(), fv = down.Prev();
        if (fu <= 0.0 || fu >= 1.0 || fv <= 0.0 || fv >= 1.0)
            sum = -kGofInfinite;
        else
            sum += (2.0 * static_cast<double>(i) - 1.0) * (std::log(fu) + std::log1p(-fv));
    }
    return -n - sum / n;
}

Criterion_GoodnessOfFitAndersonDarlingMod::Criterion_GoodnessOfFitAndersonDarlingMod() {
    SetInfo("Критерий Андерсона–Дарлинга Мод", "Критерий Андерсона–Дарлинга Мод", "Критерий Андерсона–Дарлинга Мод");
}

Distribution* Criterion_GoodnessOfFitAndersonDarlingMod::SimpleLimitingLaw(ParametersSet*) { return new Da2; }

Observation Criterion_GoodnessOfFitAndersonDarlingMod::StatisticFor(const Sample& sample,
                                                                   const Distribution& law) const {
    if (sample.Volume() <= 0) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    const OmegaSquareRecord r = OmegaSquareStatistics(sample, law, OmegaParts::AndersonDarling);
    return Observation(0, r.adOptimist, r.adPessimist, 1);
}

double Criterion_GoodnessOfFitAndersonDarlingMod::DistanceMidpoint(const Sample& sample,
                                                                  const Distribution& law) const {
    return AndersonDarlingSecondForm(sample, law, GofBound::Centre, GofBound::Centre);
}

double Criterion_GoodnessOfFitAndersonDarlingMod::DistanceOptimist(const Sample& sample,
                                                                  const Distribution& law) const {
    return AndersonDarlingSecondForm(sample, law, GofBound::Right, GofBound::Left);
}

double Criterion_GoodnessOfFitAndersonDarlingMod::DistancePessimist(const Sample& sample,
                                                                   const Distribution& law) const {
    return AndersonDarlingSecondForm(sample, law, GofBound::Left, GofBound::Right);
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitAndersonDarlingMod);
}  // namespace
