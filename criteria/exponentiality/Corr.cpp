// The correlation test with the exact scores m(k) = 1/n + ... + 1/(n - k + 1),
// the expected order statistics of n unit exponential values; decided by
// its tables in the right tail. The weighted mean meets the record index,
// so only records of weight 1 are accepted.

#include "criteria/exponentiality/ExponentialScoresCorrelation.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityCorr final
    : public NamedCriterion<Criterion_ExponentialityCorr, ExponentialityTableCriterion,
                            "Criterion_ExponentialityCorr"> {
public:
    Criterion_ExponentialityCorr()
        : NamedCriterion("Корреляционный критерий показ-ти",
                         "Проверка показательности корреляционным критерием ") {}

    double Statistic(ParametersSet* request) override {
        // Each score is the previous one plus a term; the passes start at k = 1.
        double running = 0;
        return ExponentialScoresCorrelationStatistic(request, [&running](int k, int n) {
            running = (k == 1 ? 0 : running) + 1.0 / (n - k + 1);
            return running;
        });
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityCorr);

}  // namespace
