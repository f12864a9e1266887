// Correa's local-regression estimate of the entropy over windows of
// 2m + 1 order statistics, exp(H)/s, with m = 3.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityCorrea3m final
    : public NamedCriterion<Criterion_NormalityCorrea3m, EntropyCriterion, "Criterion_NormalityCorrea3m"> {
public:
    Criterion_NormalityCorrea3m()
        : NamedCriterion(CorreaEntropyEstimate, 3, "Критерий Корреа m=3", "Критерий нормальности Корреа m=3",
                         "Проверка нормальности критерием Корреа m=3") {}
};

CriterionRegistrar registrar(new Criterion_NormalityCorrea3m);

}  // namespace
