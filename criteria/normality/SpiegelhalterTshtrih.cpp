// Spiegelhalter's T', which joins the range ratio and Geary's ratio:
// T' = ((c·u)^-(n-1) + g^-(n-1))^(1/(n-1)), c = (n!)^(1/(n-1))/(2n),
// u = range/σ, g = Σ|x - x̄|/(√(n(n-1))·σ). Decided by its tables, right tail.

#include <algorithm>
#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

class Criterion_NormalitySpiegelhalterTshtrih final
    : public NamedCriterion<Criterion_NormalitySpiegelhalterTshtrih, NormalityTableCriterion,
                            "Criterion_NormalitySpiegelhalterTshtrih"> {
public:
    Criterion_NormalitySpiegelhalterTshtrih()
        : NamedCriterion("Критерий Шпигельхальтера T'", "Крит.норм-ти Шпигельхальтера T'",
                         "Проверка нормальности критерием Шпигельхальтера T'") {}

    // The weighted mean and variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample != nullptr && sample->Count() < 2) return 0;
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        const double e = 1.0 / (n - 1);
        double c = 1;
        for (int i = 2; i <= n; ++i) c *= std::pow(static_cast<double>(i), e);
        c /= 2.0 * n;
        const double mean = sample->Mean();
        const double sigma = DeviationOfN(*sample);
        double D = 0;
        for (int k = 0; k < n; ++k) D += std::fabs(sample->OrderedXa(k) - mean);
        const double u = (sample->OrderedXa(n - 1) - sample->OrderedXa(0)) / sigma;
        const double g = D / (std::sqrt(static_cast<double>(n) * (n - 1)) * sigma);
        // The two powers reach 10^±600 at n = 5000; summed through their
        // logarithms they stay in range for any n, with the same value.
        const long double p = -(n - 1) * std::log(static_cast<long double>(c) * u);
        const long double q = -(n - 1) * std::log(static_cast<long double>(g));
        const long double top = std::max(p, q);
        const long double logSum = top + std::log1p(std::exp(std::min(p, q) - top));
        return ComputedOrNot(static_cast<double>(std::exp(logSum / (n - 1))));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalitySpiegelhalterTshtrih);

}  // namespace
