// Frosini's B: the mean absolute distance of the fitted probabilities from
// the plotting positions (i - 0.5)/n, times √n; decided by its tables. It
// fits the law by the plain mean of the records and ignores their weights.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

#include <cmath>

namespace {

class Criterion_ExponentialityFrocini final
    : public NamedCriterion<Criterion_ExponentialityFrocini, ExponentialityTableCriterion,
                            "Criterion_ExponentialityFrocini"> {
public:
    Criterion_ExponentialityFrocini()
        : NamedCriterion("Крит.показ-ти Фроцини", "Проверка показательности критерием Фроцини") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        double total = 0;
        for (int r = 0; r < n; ++r) total += sample->xa(r);
        const double m = total / n;
        double b = 0;
        for (int i = 1; i <= n; ++i) {
            const long double G = 1 - std::exp(-static_cast<long double>(sample->OrderedXa(i - 1)) / m);
            b += std::fabs(static_cast<double>(G - (i - 0.5L) / n));
        }
        return ComputedOrNot(b / std::sqrt(static_cast<double>(n)));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityFrocini);

}  // namespace
