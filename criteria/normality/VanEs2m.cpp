// Van Es's estimate of the entropy from the unclamped m-spacings, exp(H)/s, with m = 2.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVanEs2m final
    : public NamedCriterion<Criterion_NormalityVanEs2m, EntropyCriterion, "Criterion_NormalityVanEs2m"> {
public:
    Criterion_NormalityVanEs2m()
        : NamedCriterion(VanEsEntropyEstimate, 2, "Критерий Ван Эса m=2", "Критерий нормальности Ван Эса m=2",
                         "Проверка нормальности критерием Ван Эса m=2") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVanEs2m);

}  // namespace
