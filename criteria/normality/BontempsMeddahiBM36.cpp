// Bontemps and Meddahi's BM_{3-6}: the Hermite sums of degrees 3 to 6,
// squared and divided by n. Decided by its tables, right tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/BontempsMeddahi.h"
#include "criteria/normality/NormalityShape.h"

namespace {

class Criterion_NormalityBontempsMeddahiBM36 final
    : public NamedCriterion<Criterion_NormalityBontempsMeddahiBM36, NormalityTableCriterion,
                            "Criterion_NormalityBontempsMeddahiBM36"> {
public:
    Criterion_NormalityBontempsMeddahiBM36()
        : NamedCriterion("Критерий Бонтемпса-Меддахи BM_{3-6}", "Критерий нормальности Бонтемпса-Меддахи BM_{3-6}",
                         "Проверка нормальности критерием Бонтемпса-Меддахи BM_{3-6}") {}

    // The weighted mean and variance beside the record count: records of
    // weight 1 only.
    double Statistic(ParametersSet* request) override { return BontempsMeddahi(TestedSampleOfUnitWeights(request), 6); }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityBontempsMeddahiBM36);

}  // namespace
