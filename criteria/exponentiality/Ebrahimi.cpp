// Ebrahimi's test: T = exp(H)/(e·x̄), H = Σ ln(n·d(k)/(2m))/n the Vasicek
// entropy estimate by the m-spacings d(k), m by the sample size. For a
// given mean the exponential law has the largest entropy, so departures
// lower T: decided by its tables in the left tail. A zero spacing makes H
// minus infinity and T = 0. The weighted mean meets the record count, so
// only records of weight 1 are accepted; a mean that is not positive: not
// computed.

#include <cmath>

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/MSpacings.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityEbrahimi final
    : public NamedCriterion<Criterion_ExponentialityEbrahimi, ExponentialityTableCriterion,
                            "Criterion_ExponentialityEbrahimi"> {
public:
    Criterion_ExponentialityEbrahimi()
        : NamedCriterion("Критерий Ибрагими KL(m-optimal)", "Проверка показательности критерием Ибрагими KL (m-optimal)") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s) || !(s.m > 0)) return kStatisticNotComputed;
        const int n = s.n, m = MOptimalWindow(n);
        const auto x = [&s](int i) { return s.x(i); };
        double sum = 0;
        for (int k = 1; k <= n; ++k) sum += std::log(n * MSpacing(x, k, m, n) / (2.0 * m));
        return ComputedOrNot(std::exp(sum / n - std::log(s.m) - 1));
    }

    int CriticalRegionKind() const override { return kLeftTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityEbrahimi);

}  // namespace
