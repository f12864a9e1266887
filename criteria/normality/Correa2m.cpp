// Correa's local-regression estimate of the entropy over windows of
// 2m + 1 order statistics, exp(H)/s, with m = 2.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityCorrea2m final : public EntropyCriterion {
public:
    Criterion_NormalityCorrea2m()
        : EntropyCriterion(CorreaEntropyEstimate, 2, "Критерий Корреа m=2", "Критерий нормальности Корреа m=2",
                           "Проверка нормальности критерием Корреа m=2") {}
    std::string GetName() const override { return "Criterion_NormalityCorrea2m"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityCorrea2m; }
};

CriterionRegistrar registrar(new Criterion_NormalityCorrea2m);

}  // namespace
