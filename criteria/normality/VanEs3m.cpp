// Van Es's estimate of the entropy from the unclamped m-spacings, exp(H)/s, with m = 3.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVanEs3m final : public EntropyCriterion {
public:
    Criterion_NormalityVanEs3m()
        : EntropyCriterion(VanEsEntropyEstimate, 3, "Критерий Ван Эса m=3", "Критерий нормальности Ван Эса m=3",
                           "Проверка нормальности критерием Ван Эса m=3") {}
    std::string GetName() const override { return "Criterion_NormalityVanEs3m"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityVanEs3m; }
};

CriterionRegistrar registrar(new Criterion_NormalityVanEs3m);

}  // namespace
