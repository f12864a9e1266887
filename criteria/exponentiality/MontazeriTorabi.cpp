// Montazeri and Torabi's test: Σ(2k - n - 1)u(k)/(2n²), u(k) = 1 - exp(-x(k)/x̄)
// the fitted law at the order statistics; decided by its tables in both
// tails. A negative smallest value or a zero mean rejects. The weighted
// mean meets the record index, so only records of weight 1 are accepted.

#include <cmath>

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityMontazeriTorabi final
    : public NamedCriterion<Criterion_ExponentialityMontazeriTorabi, ExponentialityTableCriterion,
                            "Criterion_ExponentialityMontazeriTorabi"> {
public:
    Criterion_ExponentialityMontazeriTorabi()
        : NamedCriterion("Крит.показ-ти Монтазери и Тораби", "Проверка показательности критерием Монтазери и Тораби") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        if (!NonNegativeWithMean(s)) return kStatisticRejects;
        const int n = s.n;
        double sum = 0;
        for (int k = 1; k <= n; ++k) sum += (2.0 * k - n - 1) * s.F(k);
        return ComputedOrNot(sum / (2.0 * n * n));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityMontazeriTorabi);

}  // namespace
