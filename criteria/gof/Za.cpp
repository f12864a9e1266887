// Zhang's test Za, from the likelihood ratio of the empirical and the
// hypothetical distribution function (formula below).

#include <cmath>
#include <cstdint>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/ZhangBase.h"

class Criterion_GoodnessOfFitZa
    : public NamedCriterion<Criterion_GoodnessOfFitZa, Criterion_GoodnessOfFitZhangBase, "Criterion_GoodnessOfFitZa"> {
public:
    Criterion_GoodnessOfFitZa();
    double Pass(const Sample& sample, const Distribution& law, GofBound bound) const override;
};

Criterion_GoodnessOfFitZa::Criterion_GoodnessOfFitZa() { SetInfo("Критерий Za", "Критерий Za", "Критерий Za"); }

// -sum [ln F / (n - i + 1/2) + ln(1 - F) / (i - 1/2)]; F = 0 or 1 gives 1e100 or more.
double Criterion_GoodnessOfFitZa::Pass(const Sample& sample, const Distribution& law, GofBound bound) const {
    const std::int64_t volume = sample.Volume();
    const double n = static_cast<double>(volume);
    GofUnitCursor cursor(sample, law, bound);
    cursor.StartAscending();
    double sum = 0.0;
    for (std::int64_t k = 1; k <= volume; ++k) {
        const double f = cursor.Next();
        if (f <= 0.0 || f >= 1.0)
            sum = -kGofInfinite;
        else
            sum += std::log(f) / (n - static_cast<double>(k) + 0.5) + std::log1p(-f) / (static_cast<double>(k) - 0.5);
    }
    return -sum;
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitZa);
}  // namespace
