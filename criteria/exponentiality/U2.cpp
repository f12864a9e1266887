// The U2 test on the records in stored order: S(m)/(S(n) - S(m)) scaled by
// (n - m)/m, m = ⌈n/2⌉: the first half of the sum against the second;
// decided by its tables in the right tail. One record, a zero sum or a
// second half summing to 0: not computed.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityU2 final
    : public NamedCriterion<Criterion_ExponentialityU2, ExponentialityTableCriterion, "Criterion_ExponentialityU2"> {
public:
    Criterion_ExponentialityU2()
        : NamedCriterion("Крит.показ-ти U2", "Проверка показательности критерием U2") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
        const int n = sample->Count();
        const int m = (n + 1) / 2;
        double total = 0, half = 0;
        for (int k = 0; k < n; ++k) {
            total += sample->xa(k);
            if (k == m - 1) half = total;
        }
        if (total == 0) return kStatisticNotComputed;
        const double g = half / total;
        return ComputedOrNot(static_cast<double>(static_cast<long double>(g) / (1 - g) * (n - m) / m));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityU2);

}  // namespace
