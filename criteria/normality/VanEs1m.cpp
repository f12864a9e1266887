// Van Es's estimate of the entropy from the unclamped m-spacings, exp(H)/s, with m = 1.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVanEs1m final : public EntropyCriterion {
public:
    Criterion_NormalityVanEs1m()
        : EntropyCriterion(VanEsEntropyEstimate, 1, "Критерий Ван Эса m=1", "Критерий нормальности Ван Эса m=1",
                           "Проверка нормальности критерием Ван Эса m=1") {}
    std::string GetName() const override { return "Criterion_NormalityVanEs1m"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityVanEs1m; }
};

CriterionRegistrar registrar(new Criterion_NormalityVanEs1m);

}  // namespace
