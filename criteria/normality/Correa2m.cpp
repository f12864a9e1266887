// Correa's local-regression estimate of the entropy over windows of
// 2m + 1 order statistics, exp(H)/s, with m = 2.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityCorrea2m final
    : public NamedCriterion<Criterion_NormalityCorrea2m, EntropyCriterion, "Criterion_NormalityCorrea2m"> {
public:
    Criterion_NormalityCorrea2m()
        : NamedCriterion(CorreaEntropyEstimate, 2, "Критерий Корреа m=2", "Критерий нормальности Корреа m=2",
                         "Проверка нормальности критерием Корреа m=2") {}
};

CriterionRegistrar registrar(new Criterion_NormalityCorrea2m);

}  // namespace
