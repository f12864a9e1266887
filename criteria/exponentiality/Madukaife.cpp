// Madukaife's test: Σ(x(k)/x̄ + ln((n - k + 0.5)/n))², the squared distance
// of the scaled order statistics from the exponential quantiles at
// (k - 0.5)/n; decided by its tables in the right tail. The weighted mean
// meets the record count, so only records of weight 1 are accepted; a zero
// mean: not computed.

#include <cmath>

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityMadukaife final
    : public NamedCriterion<Criterion_ExponentialityMadukaife, ExponentialityTableCriterion,
                            "Criterion_ExponentialityMadukaife"> {
public:
    Criterion_ExponentialityMadukaife()
        : NamedCriterion("Критерий показ-ти Мадукайфе", "Проверка показательности критерием Мадукайфе") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s) || s.m == 0) return kStatisticNotComputed;
        const int n = s.n;
        double sum = 0;
        for (int k = 1; k <= n; ++k) {
            const double d = s.y(k) + std::log((n - k + 0.5) / n);
            sum += d * d;
        }
        return ComputedOrNot(sum);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityMadukaife);

}  // namespace
