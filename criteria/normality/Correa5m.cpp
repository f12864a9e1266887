// Correa's local-regression estimate of the entropy over windows of
// 2m + 1 order statistics, exp(H)/s, with m = 5.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityCorrea5m final
    : public NamedCriterion<Criterion_NormalityCorrea5m, EntropyCriterion, "Criterion_NormalityCorrea5m"> {
public:
    Criterion_NormalityCorrea5m()
        : NamedCriterion(CorreaEntropyEstimate, 5, "Критерий Корреа m=5", "Критерий нормальности Корреа m=5",
                         "Проверка нормальности критерием Корреа m=5") {}
};

CriterionRegistrar registrar(new Criterion_NormalityCorrea5m);

}  // namespace
