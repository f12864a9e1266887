// Van Es's estimate of the entropy from the unclamped m-spacings, exp(H)/s, with m = 3.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVanEs3m final
    : public NamedCriterion<Criterion_NormalityVanEs3m, EntropyCriterion, "Criterion_NormalityVanEs3m"> {
public:
    Criterion_NormalityVanEs3m()
        : NamedCriterion(VanEsEntropyEstimate, 3, "Критерий Ван Эса m=3", "Критерий нормальности Ван Эса m=3",
                         "Проверка нормальности критерием Ван Эса m=3") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVanEs3m);

}  // namespace
