// Bontemps and Meddahi's BM_{3-6}: the Hermite sums of degrees 3 to 6,
// squared and divided by n. Decided by its tables, right tail.

#include "criteria/normality/BontempsMeddahi.h"
#include "criteria/normality/NormalityShape.h"

namespace {

class Criterion_NormalityBontempsMeddahiBM36 final : public NormalityTableCriterion {
public:
    Criterion_NormalityBontempsMeddahiBM36()
        : NormalityTableCriterion("Критерий Бонтемпса-Меддахи BM_{3-6}", "Критерий нормальности Бонтемпса-Меддахи BM_{3-6}",
                                  "Проверка нормальности критерием Бонтемпса-Меддахи BM_{3-6}") {}
    std::string GetName() const override { return "Criterion_NormalityBontempsMeddahiBM36"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityBontempsMeddahiBM36; }

    // The weighted mean and variance beside the record count: records of
    // weight 1 only.
    double Statistic(ParametersSet* request) override { return BontempsMeddahi(TestedSampleOfUnitWeights(request), 6); }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityBontempsMeddahiBM36);

}  // namespace
