// Van Es's estimate of the entropy from the unclamped m-spacings, exp(H)/s, with m = 4.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVanEs4m final
    : public NamedCriterion<Criterion_NormalityVanEs4m, EntropyCriterion, "Criterion_NormalityVanEs4m"> {
public:
    Criterion_NormalityVanEs4m()
        : NamedCriterion(VanEsEntropyEstimate, 4, "Критерий Ван Эса m=4", "Критерий нормальности Ван Эса m=4",
                         "Проверка нормальности критерием Ван Эса m=4") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVanEs4m);

}  // namespace
