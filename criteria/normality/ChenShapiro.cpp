// Chen and Shapiro's QH: the spacings of the ordered sample over those of
// Blom's normal scores, averaged and divided by the standard deviation.
// Decided by its tables, left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/ChenShapiroQH.h"
#include "criteria/normality/NormalityShape.h"

namespace {

class Criterion_NormalityChenShapiro final
    : public NamedCriterion<Criterion_NormalityChenShapiro, NormalityTableCriterion, "Criterion_NormalityChenShapiro"> {
public:
    Criterion_NormalityChenShapiro()
        : NamedCriterion("Критерий Чена-Шапиро QH", "Критерий нормальности Чена-Шапиро QH",
                         "Проверка нормальности критерием Чена-Шапиро QH") {}

    // The weighted variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override { return ChenShapiroQH(TestedSampleOfUnitWeights(request)); }

    int CriticalRegionKind() const override { return kLeftTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityChenShapiro);

}  // namespace
