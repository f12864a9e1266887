// The largest-interval test: the largest gap between neighbours of the
// sorted sample, the first measured from 0, over the sum of the records;
// decided by its tables in the right tail. A zero sum: not computed.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityMaxInterval final
    : public NamedCriterion<Criterion_ExponentialityMaxInterval, ExponentialityTableCriterion,
                            "Criterion_ExponentialityMaxInterval"> {
public:
    Criterion_ExponentialityMaxInterval()
        : NamedCriterion("Крит.показ-ти наибольшего интервала",
                         "Проверка показательности критерием наибольшего интервала") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        double sum = 0;
        for (int k = 0; k < n; ++k) sum += sample->xa(k);
        if (sum == 0) return kStatisticNotComputed;
        double largest = sample->OrderedXa(0), previous = largest;
        for (int j = 1; j < n; ++j) {
            const double x = sample->OrderedXa(j);
            if (x - previous > largest) largest = x - previous;
            previous = x;
        }
        return ComputedOrNot(static_cast<double>(static_cast<long double>(largest) / sum));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityMaxInterval);

}  // namespace
