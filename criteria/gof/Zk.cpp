// Zhang's test Zk, from the likelihood ratio of the empirical and the
// hypothetical distribution function (formula below).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/ZhangBase.h"

class Criterion_GoodnessOfFitZk
    : public NamedCriterion<Criterion_GoodnessOfFitZk, Criterion_GoodnessOfFitZhangBase, "Criterion_GoodnessOfFitZk"> {
public:
    Criterion_GoodnessOfFitZk();
    double Pass(const Sample& sample, const Distribution& law, GofBound bound) const override;
};

Criterion_GoodnessOfFitZk::Criterion_GoodnessOfFitZk() { SetInfo("Критерий Zk", "Критерий Zk", "Критерий Zk"); }

// The largest z(i) = (i - 1/2) ln((i - 1/2)/(n F)) + (n - i + 1/2) ln((n - i + 1/2)/(n (1 - F))).
// F = 0 or 1 makes a term infinite, and so the statistic.
double Criterion_GoodnessOfFitZk::Pass(const Sample& sample, const Distribution& law, GofBound bound) const {
    const std::int64_t volume = sample.Volume();
    const double n = static_cast<double>(volume);
    GofUnitCursor cursor(sample, law, bound);
    cursor.StartAscending();
    double largest = 0.0;
    bool infinite = false;
    for (std::int64_t k = 1; k <= volume; ++k) {
        const double f = cursor.Next();
        if (f <= 0.0 || f >= 1.0) {
            infinite = true;
            continue;
        }
        const double a = static_cast<double>(k) - 0.5, b = n - static_cast<double>(k) + 0.5;
        largest = std::max(largest, a * std::log(a / (n * f)) + b * std::log(b / (n * (1.0 - f))));
    }
    return infinite ? kGofInfinite : largest;
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitZk);
}  // namespace
