// Kuiper's V = D+ + D- of the fitted exponential law, without the √n factor;
// decided by its tables.

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

// Finds the largest gaps of the empirical step function above and below the fitted law in one
// pass, and adds them. The fit must succeed before its values are read.
class Criterion_ExponentialityKuiper final
    : public NamedCriterion<Criterion_ExponentialityKuiper, ExponentialityTableCriterion,
                            "Criterion_ExponentialityKuiper"> {
public:
    Criterion_ExponentialityKuiper()
        : NamedCriterion("Крит.показ-ти Купера", "Проверка показательности критерием Купера") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        if (!NonNegativeWithMean(s)) return kStatisticRejects;
        // Held as double so that i / n below keeps its fraction.
        const double n = s.n;
        double above = 0, below = 0;
        for (int i = 1; i <= s.n; ++i) {
            const double F = s.F(i);
            // The step at record i climbs from (i - 1)/n to i/n, so each end has its own gap: F =
            // 0.3, 0.6 gives 0.4 + 0.3 = 0.7.
            above = std::fmax(above, i / n - F);
            below = std::fmax(below, F - (i - 1) / n);
        }
        return ComputedOrNot(above + below);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityKuiper);

}  // namespace
