// Baratpour and Habibirad's test with r = 2: Σ((n - k + 1)/n)²(e(k) - e(k - 1)),
// e(k) = exp(x(k)/x̄) and e(0) = 1; decided by its tables in the right tail.
// The weighted mean meets the record count, so only records of weight 1
// are accepted; a zero mean: not computed.

#include <cmath>

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityBaratpourHabibirad final
    : public NamedCriterion<Criterion_ExponentialityBaratpourHabibirad, ExponentialityTableCriterion,
                            "Criterion_ExponentialityBaratpourHabibirad"> {
public:
    Criterion_ExponentialityBaratpourHabibirad()
        : NamedCriterion("Критерий показ-ти Садепура при r=2", "Проверка показательности критерием Садепура при r=2") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s) || s.m == 0) return kStatisticNotComputed;
        const int n = s.n;
        double sum = 0, previous = 1;
        for (int k = 1; k <= n; ++k) {
            const double e = std::exp(s.y(k));
            const double w = static_cast<double>(n - k + 1) / n;
            sum += w * w * (e - previous);
            previous = e;
        }
        return ComputedOrNot(sum);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityBaratpourHabibirad);

}  // namespace
