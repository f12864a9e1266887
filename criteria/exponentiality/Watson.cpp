// Watson's U² = W² - n(F̄ - 1/2)² of the fitted exponential law, decided by
// its tables. U² is never negative, so only large values reject: the right
// tail, not the absolute value.

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityWatson final
    : public NamedCriterion<Criterion_ExponentialityWatson, ExponentialityTableCriterion,
                            "Criterion_ExponentialityWatson"> {
public:
    Criterion_ExponentialityWatson()
        : NamedCriterion("Крит.показ-ти Ватсона", "Проверка показательности критерием Ватсона") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        if (!(s.x(1) >= 0)) return kStatisticRejects;
        const long double n = s.n;
        long double w = 1 / (12 * n);
        double sumF = 0;
        for (int i = 1; i <= s.n; ++i) {
            const double F = s.F(i);
            const long double d = F - (2.0L * i - 1) / (2 * n);
            w += d * d;
            sumF += F;
        }
        const long double centre = sumF / s.n - 0.5L;
        return ComputedOrNot(static_cast<double>(w - n * centre * centre));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityWatson);

}  // namespace
