// Greenwood's G = nΣy²/(Σy)² over the records, each once whatever its
// weight; decided by its tables in both tails.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityGreenwood final
    : public NamedCriterion<Criterion_ExponentialityGreenwood, ExponentialityTableCriterion,
                            "Criterion_ExponentialityGreenwood"> {
public:
    Criterion_ExponentialityGreenwood()
        : NamedCriterion("Крит.показ-ти Гринвуда", "Проверка показательности критерием Гринвуда") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        double squares = 0, sum = 0;
        for (int k = 0; k < n; ++k) {
            const double y = sample->xa(k);
            squares += y * y;
            sum += y;
        }
        // Guards the division: all-zero records, or values that cancel such as -1 and 1, leave no
        // ratio.
        if (sum == 0) return kStatisticNotComputed;
        // A common scale factor cancels out, so no mean has to be fitted first. Records 1, 2, 3
        // give 3·14/6² ≈ 1.17; equal records give 1, the lowest value G can take.
        return ComputedOrNot(static_cast<double>(static_cast<long double>(n) * squares / (static_cast<long double>(sum) * sum)));
    }

    // Near-equal records pull G down towards 1 and uneven ones push it up, so either extreme
    // counts against the hypothesis.
    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityGreenwood);

}  // namespace
