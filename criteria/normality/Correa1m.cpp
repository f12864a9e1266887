// Correa's local-regression estimate of the entropy over windows of
// 2m + 1 order statistics, exp(H)/s, with m = 1.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityCorrea1m final
    : public NamedCriterion<Criterion_NormalityCorrea1m, EntropyCriterion, "Criterion_NormalityCorrea1m"> {
public:
    Criterion_NormalityCorrea1m()
        : NamedCriterion(CorreaEntropyEstimate, 1, "Критерий Корреа m=1", "Критерий нормальности Корреа m=1",
                         "Проверка нормальности критерием Корреа m=1") {}
};

CriterionRegistrar registrar(new Criterion_NormalityCorrea1m);

}  // namespace
