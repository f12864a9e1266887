// Van Es's estimate of the entropy from the unclamped m-spacings, exp(H)/s, with m = 1.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVanEs1m final
    : public NamedCriterion<Criterion_NormalityVanEs1m, EntropyCriterion, "Criterion_NormalityVanEs1m"> {
public:
    Criterion_NormalityVanEs1m()
        : NamedCriterion(VanEsEntropyEstimate, 1, "Критерий Ван Эса m=1", "Критерий нормальности Ван Эса m=1",
                         "Проверка нормальности критерием Ван Эса m=1") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVanEs1m);

}  // namespace
