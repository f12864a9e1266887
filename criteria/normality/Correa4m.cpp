// Correa's local-regression estimate of the entropy over windows of
// 2m + 1 order statistics, exp(H)/s, with m = 4.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityCorrea4m final
    : public NamedCriterion<Criterion_NormalityCorrea4m, EntropyCriterion, "Criterion_NormalityCorrea4m"> {
public:
    Criterion_NormalityCorrea4m()
        : NamedCriterion(CorreaEntropyEstimate, 4, "Критерий Корреа m=4", "Критерий нормальности Корреа m=4",
                         "Проверка нормальности критерием Корреа m=4") {}
};

CriterionRegistrar registrar(new Criterion_NormalityCorrea4m);

}  // namespace
