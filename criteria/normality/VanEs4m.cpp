// Van Es's estimate of the entropy from the unclamped m-spacings, exp(H)/s, with m = 4.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVanEs4m final : public EntropyCriterion {
public:
    Criterion_NormalityVanEs4m()
        : EntropyCriterion(VanEsEntropyEstimate, 4, "Критерий Ван Эса m=4", "Критерий нормальности Ван Эса m=4",
                           "Проверка нормальности критерием Ван Эса m=4") {}
    std::string GetName() const override { return "Criterion_NormalityVanEs4m"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityVanEs4m; }
};

CriterionRegistrar registrar(new Criterion_NormalityVanEs4m);

}  // namespace
