// Hegazy and Green's T1: the mean absolute distance
// between the standardised order statistics and the normal quantiles
// Φ⁻¹(i/(n + 1)). Decided by its tables, right tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/HegazyGreenDistance.h"
#include "criteria/normality/NormalityShape.h"

namespace {

class Criterion_NormalityHegazyGreenT1 final
    : public NamedCriterion<Criterion_NormalityHegazyGreenT1, NormalityTableCriterion,
                            "Criterion_NormalityHegazyGreenT1"> {
public:
    Criterion_NormalityHegazyGreenT1()
        : NamedCriterion("Критерий Хегази-Грина T1", "Крит.норм-ти Хегази-Грина T1",
                         "Проверка нормальности критерием Хегази-Грина T1") {}

    // The weighted mean and variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        return HegazyGreenDistance(TestedSampleOfUnitWeights(request), HegazyGreenForm::Absolute);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityHegazyGreenT1);

}  // namespace
