// 2(G - 1)², G the mean absolute difference of the scaled values x/m over
// all n² ordered pairs; decided by its tables. On the ordered values
// Σj Σk |x(j) - x(k)| = 2 Σk (2k - n - 1) x(k): one pass instead of n².

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityIntegralL2 final
    : public NamedCriterion<Criterion_ExponentialityIntegralL2, ExponentialityTableCriterion,
                            "Criterion_ExponentialityIntegralL2"> {
public:
    Criterion_ExponentialityIntegralL2()
        : NamedCriterion("Крит.показ-ти L2", "Проверка показательности критерием L2") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        const int n = s.n;
        double sum = 0;
        for (int k = 1; k <= n; ++k) sum += (2.0 * k - n - 1) * s.x(k);
        // |x/m| orders the values as x does only when m > 0.
        const double g = 2 * sum / std::fabs(s.m) / (static_cast<double>(n) * n);
        return ComputedOrNot(2 * (g - 1) * (g - 1));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityIntegralL2);

}  // namespace
