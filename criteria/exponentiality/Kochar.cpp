// Kochar's test: √(108n/17)·ΣJ(k)x(k)/Σx, the scores J = 2w(1 - ln w) - 1 of
// w = 1 - k/(n + 1), each record once; decided by its tables in the right
// tail. A negative value or a zero sum: not computed.

#include <cmath>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityKochar final
    : public NamedCriterion<Criterion_ExponentialityKochar, ExponentialityTableCriterion,
                            "Criterion_ExponentialityKochar"> {
public:
    Criterion_ExponentialityKochar()
        : NamedCriterion("Крит.показ-ти Кочара", "Проверка показательности критерием Кочара") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1 || !(sample->OrderedXa(0) >= 0)) return kStatisticNotComputed;
        const int n = sample->Count();
        double scored = 0, sum = 0;
        for (int k = 1; k <= n; ++k) {
            const double w = static_cast<double>(n - k + 1) / (n + 1);
            const double x = sample->OrderedXa(k - 1);
            scored += (2 * w * (1 - std::log(w)) - 1) * x;
            sum += x;
        }
        if (sum == 0) return kStatisticNotComputed;
        return ComputedOrNot(std::sqrt(108.0 * n / 17) * scored / sum);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityKochar);

}  // namespace
