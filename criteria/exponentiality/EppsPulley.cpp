// Epps and Pulley's T = √(48N)(E/N - 1/2), E the sum of e^(-x/m) over every
// observation: the empirical Laplace transform at 1 against its value 1/2
// under the hypothesis. Decided by the standard normal law, by |T|. Each
// weight counts as that many observations through E, N and the mean alike.

#include <cmath>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityEppsPulley final
    : public NamedCriterion<Criterion_ExponentialityEppsPulley, ExponentialityLawCriterion,
                            "Criterion_ExponentialityEppsPulley"> {
public:
    Criterion_ExponentialityEppsPulley()
        : NamedCriterion("Крит.показ-ти Эппса-Палли", "Проверка показательности критерием Эппса-Палли") {}

    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1 || sample->Volume() < 1) return kStatisticNotComputed;
        if (!(sample->OrderedXa(0) >= 0)) return kStatisticRejects;
        const double m = sample->Mean();
        long double e = 0;
        for (int r = sample->Count() - 1; r >= 0; --r)
            e += static_cast<long double>(sample->xs(r)) * std::exp(-sample->xa(r) / m);
        const long double volume = static_cast<long double>(sample->Volume());
        return ComputedOrNot(static_cast<double>(std::sqrt(48 * volume) * (e / volume - 0.5L)));
    }

    int CriticalRegionKind() const override { return kAbsoluteTail; }
    Distribution* LimitingLaw(ParametersSet*) override { return new D9; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityEppsPulley);

}  // namespace
