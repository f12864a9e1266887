// Zhang's test Zc, from the likelihood ratio of the empirical and the
// hypothetical distribution function (formula below).

#include <cmath>
#include <cstdint>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/ZhangBase.h"

class Criterion_GoodnessOfFitZc
    : public NamedCriterion<Criterion_GoodnessOfFitZc, Criterion_GoodnessOfFitZhangBase, "Criterion_GoodnessOfFitZc"> {
public:
    Criterion_GoodnessOfFitZc();
    double Pass(const Sample& sample, const Distribution& law, GofBound bound) const override;
};

Criterion_GoodnessOfFitZc::Criterion_GoodnessOfFitZc() { SetInfo("Критерий Zc", "Критерий Zc", "Критерий Zc"); }

// sum (ln((1/F - 1) / ((n - 1/2)/(i - 3/4) - 1)))^2; F = 0 or 1 makes a term,
// and so the statistic, infinite.
double Criterion_GoodnessOfFitZc::Pass(const Sample& sample, const Distribution& law, GofBound bound) const {
    const std::int64_t volume = sample.Volume();
    const double n = static_cast<double>(volume);
    GofUnitCursor cursor(sample, law, bound);
    cursor.StartAscending();
    double sum = 0.0;
    bool infinite = false;
    for (std::int64_t k = 1; k <= volume; ++k) {
        const double f = cursor.Next();
        if (f <= 0.0 || f >= 1.0) {
            infinite = true;
            continue;
        }
        const double t = std::log((1.0 / f - 1.0) / ((n - 0.5) / (static_cast<double>(k) - 0.75) - 1.0));
        sum += t * t;
    }
    return infinite ? kGofInfinite : sum;
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitZc);
}  // namespace
