// The correlation test with the approximate scores q(k) = -ln(1 - k/(n + 1));
// decided by its tables in the right tail. The weighted mean meets the
// record index, so only records of weight 1 are accepted.

#include <cmath>

#include "criteria/exponentiality/ExponentialScoresCorrelation.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityCorr2 final
    : public NamedCriterion<Criterion_ExponentialityCorr2, ExponentialityTableCriterion,
                            "Criterion_ExponentialityCorr2"> {
public:
    Criterion_ExponentialityCorr2()
        : NamedCriterion("Корреляционный критерий показ-ти аппроксимация",
                         "Проверка показательности аппроксимированным корреляционным критерием ") {}

    double Statistic(ParametersSet* request) override {
        return ExponentialScoresCorrelationStatistic(
            request, [](int k, int n) { return -std::log(1 - static_cast<double>(k) / (n + 1)); });
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityCorr2);

}  // namespace
