// The m-optimal entropy test with the boundary weights: H = Σ ln(n·d(k)/(c(k)m))/n,
// c(k)m = 1 for k ≤ m, 2m inside and n - k + 1 for k > n - m, against the
// largest entropy of a law of that mean, as ln x̄ + 1 - H: free of the unit
// of measurement, and large when the sample departs from the exponential
// law; decided by its tables in the right tail. A zero spacing makes H minus
// infinity: rejected. The weighted mean meets the record count, so only
// records of weight 1 are accepted; a mean that is not positive: not
// computed.

#include <cmath>

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/MSpacings.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityCrzcgorzewski final
    : public NamedCriterion<Criterion_ExponentialityCrzcgorzewski, ExponentialityTableCriterion,
                            "Criterion_ExponentialityCrzcgorzewski"> {
public:
    Criterion_ExponentialityCrzcgorzewski()
        : NamedCriterion("Критерий Заманзаде (m-optimal)", "Проверка показательности критерием Заманзаде (m-optimal)") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s) || !(s.m > 0)) return kStatisticNotComputed;
        const int n = s.n, m = MOptimalWindow(n);
        const auto x = [&s](int i) { return s.x(i); };
        double h = 0;
        for (int k = 1; k <= n; ++k) {
            const double d = MSpacing(x, k, m, n);
            if (!(d > 0)) return kStatisticRejects;
            h += std::log(n * d / MSpacingWeight(k, m, n));
        }
        return ComputedOrNot(std::log(s.m) + 1 - h / n);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityCrzcgorzewski);

}  // namespace
