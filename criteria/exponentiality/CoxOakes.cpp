// Cox and Oakes's score K = √(6/V)·(V + Σ w(1 - z) ln z)/π, z = y/x̄, each
// record weighed as that many observations; asymptotically standard normal,
// decided by |K|. A value that is not positive (or a mean that is not) has
// no logarithm: not computed.

#include <cmath>
#include <numbers>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityCoxOakes final
    : public NamedCriterion<Criterion_ExponentialityCoxOakes, ExponentialityLawCriterion,
                            "Criterion_ExponentialityCoxOakes"> {
public:
    Criterion_ExponentialityCoxOakes()
        : NamedCriterion("Крит.показ-ти Кокса-Оукса", "Проверка показательности критерием Кокса-Оукса") {}

    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1 || sample->Volume() < 1) return kStatisticNotComputed;
        const double mean = sample->Mean();
        const int n = sample->Count();
        double a = 0;
        for (int k = 0; k < n; ++k) {
            const double z = sample->xa(k) / mean;
            if (!(z > 0)) return kStatisticNotComputed;
            // The logarithm in double: z itself is a double; the product is extended.
            a += static_cast<double>(sample->xs(k) * ((1.0L - z) * std::log(z)));
        }
        const long double volume = static_cast<long double>(sample->Volume());
        a += static_cast<double>(volume);
        return ComputedOrNot(static_cast<double>(std::sqrt(6 / volume) * a * std::numbers::inv_pi_v<long double>));
    }

    int CriticalRegionKind() const override { return kAbsoluteTail; }
    Distribution* LimitingLaw(ParametersSet*) override { return new D9; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityCoxOakes);

}  // namespace
