// Bontemps and Meddahi's BM_{3-4}: the Hermite sums of degrees 3 to 4,
// squared and divided by n. Decided by its tables, right tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/BontempsMeddahi.h"
#include "criteria/normality/NormalityShape.h"

namespace {

class Criterion_NormalityBontempsMeddahiBM34 final
    : public NamedCriterion<Criterion_NormalityBontempsMeddahiBM34, NormalityTableCriterion,
                            "Criterion_NormalityBontempsMeddahiBM34"> {
public:
    Criterion_NormalityBontempsMeddahiBM34()
        : NamedCriterion("Критерий Бонтемпса-Меддахи BM_{3-4}", "Критерий нормальности Бонтемпса-Меддахи BM_{3-4}",
                         "Проверка нормальности критерием Бонтемпса-Меддахи BM_{3-4}") {}

    // The weighted mean and variance beside the record count: records of
    // weight 1 only.
    double Statistic(ParametersSet* request) override { return BontempsMeddahi(TestedSampleOfUnitWeights(request), 4); }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityBontempsMeddahiBM34);

}  // namespace
