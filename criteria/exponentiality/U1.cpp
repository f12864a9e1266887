// The U1 test on the records in stored order: the mean of the partial-sum
// ratios S(k)/S(n), k = 1..n - 1; decided by its tables in the right tail.
// One record, or a zero sum: not computed.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityU1 final
    : public NamedCriterion<Criterion_ExponentialityU1, ExponentialityTableCriterion, "Criterion_ExponentialityU1"> {
public:
    Criterion_ExponentialityU1()
        : NamedCriterion("Крит.показ-ти U1", "Проверка показательности критерием U1") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
        const int n = sample->Count();
        double total = 0;
        for (int k = 0; k < n; ++k) total += sample->xa(k);
        if (total == 0) return kStatisticNotComputed;
        double partial = 0, ratios = 0;
        for (int k = 0; k < n - 1; ++k) {
            partial += sample->xa(k);
            ratios += partial / total;
        }
        return ComputedOrNot(static_cast<double>(static_cast<long double>(ratios) / (n - 1)));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityU1);

}  // namespace
