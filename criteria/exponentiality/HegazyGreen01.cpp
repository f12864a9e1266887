// Hegazy and Green's T*1: the mean absolute distance of the scaled order
// statistics x(k)/x̄ from the scores -ln(1 - k/(n + 1)); decided by its
// tables in the right tail. The weighted mean meets the record index, so
// only records of weight 1 are accepted; a negative value or a zero mean:
// not computed.

#include <cmath>

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityHegazyGreen01 final
    : public NamedCriterion<Criterion_ExponentialityHegazyGreen01, ExponentialityTableCriterion,
                            "Criterion_ExponentialityHegazyGreen01"> {
public:
    Criterion_ExponentialityHegazyGreen01()
        : NamedCriterion("Критерий Хегази-Грина T*1", "Проверка показательности критерием Хегази-Грина T*1") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s) || !(s.x(1) >= 0) || s.m == 0) return kStatisticNotComputed;
        const int n = s.n;
        double sum = 0;
        for (int k = 1; k <= n; ++k) sum += std::fabs(s.y(k) + std::log(1 - static_cast<double>(k) / (n + 1)));
        return ComputedOrNot(sum / n);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityHegazyGreen01);

}  // namespace
