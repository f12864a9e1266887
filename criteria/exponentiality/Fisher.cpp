// Fisher's test on the records in stored order: F = (S(n)/(n - 1))/y(1), the
// sum of all records over n - 1 and over the first stored one; decided by
// its tables in the right tail. One record, or a first value of 0: not
// computed.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityFisher final
    : public NamedCriterion<Criterion_ExponentialityFisher, ExponentialityTableCriterion,
                            "Criterion_ExponentialityFisher"> {
public:
    Criterion_ExponentialityFisher()
        : NamedCriterion("Крит.показ-ти Фишера", "Проверка показательности критерием Фишера") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
        const int n = sample->Count();
        const double first = sample->xa(0);
        if (first == 0) return kStatisticNotComputed;
        long double sum = 0;
        for (int k = 0; k < n; ++k) sum += sample->xa(k);
        return ComputedOrNot(static_cast<double>(sum / (n - 1) / first));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityFisher);

}  // namespace
