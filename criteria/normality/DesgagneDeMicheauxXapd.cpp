// Desgagné and de Micheaux's X_APD: a skewness part n·B2²/d1 and a
// cube-root kurtosis part
//   72·n·((K2 - B2²)^(1/3) - c0^(1/3)·(1 - 1.026/n))² / d2,
// c0 = (2 - ln 2 - γ)/2, d1 and d2 the small-sample divisors. Decided by its
// tables, right tail.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/DesgagneDeMicheaux.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityDesgagneDeMicheauxXapd final
    : public NamedCriterion<Criterion_NormalityDesgagneDeMicheauxXapd, NormalityTableCriterion,
                            "Criterion_NormalityDesgagneDeMicheauxXapd"> {
public:
    Criterion_NormalityDesgagneDeMicheauxXapd()
        : NamedCriterion("Критерий Десгань-Мишо X_APD", "Критерий нормальности Десгань-Мишо X_APD",
                         "Проверка нормальности критерием Десгань-Мишо X_APD") {}

    // The weighted mean and variance beside the record count: records of
    // weight 1 only. Below three records a divisor is negative, and a
    // negative K2 - B2² has no real cube root in the test's terms: neither
    // has a statistic.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        SecondPowerMoments m;
        if (sample == nullptr || sample->Count() < 3 || !ComputeSecondPowerMoments(sample, m))
            return kStatisticNotComputed;
        const int n = sample->Count();
        const double kurtosis = m.K2 - m.B2 * m.B2;
        if (kurtosis < 0) return kStatisticNotComputed;
        const double c0 = DesgagneDeMicheauxC1() / 2;
        const double P1 = n * m.B2 * m.B2 / XapdSkewnessDivisor(n);
        const double d = std::cbrt(kurtosis) - std::cbrt(c0) * (1 - 1.026 / n);
        const double P2 = 72 * n * d * d / XapdKurtosisDivisor(n);
        return ComputedOrNot(P1 + P2);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityDesgagneDeMicheauxXapd);

}  // namespace
