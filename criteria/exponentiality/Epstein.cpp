// Epstein's test: B = 2n(ln(A/n) - Λ/n)/(1 + (n + 1)/(6n)), A the sum and Λ
// the sum of logarithms of the normalised spacings D(j) =
// (n - j + 1)(x(j) - x(j - 1)), x(0) = 0: the arithmetic against the
// geometric mean of the spacings; decided by its tables in both tails. A
// spacing that is not positive (a tie, a smallest value of 0 or below) has
// no logarithm: not computed.

#include <cmath>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityEpstein final
    : public NamedCriterion<Criterion_ExponentialityEpstein, ExponentialityTableCriterion,
                            "Criterion_ExponentialityEpstein"> {
public:
    Criterion_ExponentialityEpstein()
        : NamedCriterion("Крит.показ-ти Эпштейна", "Проверка показательности критерием Эпштейна") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        double a = 0, logs = 0, previous = 0;
        for (int j = 1; j <= n; ++j) {
            const double x = sample->OrderedXa(j - 1);
            const double d = static_cast<double>(n - j + 1) * (x - previous);
            previous = x;
            if (!(d > 0)) return kStatisticNotComputed;
            a += d;
            logs += std::log(d);
        }
        const long double b = 2.0L * n * (std::log(static_cast<long double>(a) / n) - static_cast<long double>(logs) / n) /
                              (1 + static_cast<long double>(n + 1) / (6 * n));
        return ComputedOrNot(static_cast<double>(b));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityEpstein);

}  // namespace
