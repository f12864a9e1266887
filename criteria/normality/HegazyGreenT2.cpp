// Hegazy and Green's T2: the mean squared distance
// between the standardised order statistics and the normal quantiles
// Φ⁻¹(i/(n + 1)). Decided by its tables, right tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/HegazyGreenDistance.h"
#include "criteria/normality/NormalityShape.h"

namespace {

class Criterion_NormalityHegazyGreenT2 final
    : public NamedCriterion<Criterion_NormalityHegazyGreenT2, NormalityTableCriterion,
                            "Criterion_NormalityHegazyGreenT2"> {
public:
    Criterion_NormalityHegazyGreenT2()
        : NamedCriterion("Критерий Хегази-Грина T2", "Крит.норм-ти Хегази-Грина T2",
                         "Проверка нормальности критерием Хегази-Грина T2") {}

    // The weighted mean and variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        return HegazyGreenDistance(TestedSampleOfUnitWeights(request), HegazyGreenForm::Squared);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityHegazyGreenT2);

}  // namespace
