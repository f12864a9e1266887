// Van Es's estimate of the entropy from the unclamped m-spacings, exp(H)/s, with m = 5.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVanEs5m final
    : public NamedCriterion<Criterion_NormalityVanEs5m, EntropyCriterion, "Criterion_NormalityVanEs5m"> {
public:
    Criterion_NormalityVanEs5m()
        : NamedCriterion(VanEsEntropyEstimate, 5, "Критерий Ван Эса m=5", "Критерий нормальности Ван Эса m=5",
                         "Проверка нормальности критерием Ван Эса m=5") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVanEs5m);

}  // namespace
