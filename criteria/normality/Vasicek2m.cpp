// Vasicek's spacing estimate of the entropy, n/(2·m·s) times the geometric
// mean of the m-spacings, with m = 2.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVasicek2m final : public EntropyCriterion {
public:
    Criterion_NormalityVasicek2m()
        : EntropyCriterion(VasicekEntropyEstimate, 2, "Критерий Васичека m=2", "Критерий нормальности Васичека m=2",
                           "Проверка нормальности критерием Васичека m=2") {}
    std::string GetName() const override { return "Criterion_NormalityVasicek2m"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityVasicek2m; }
};

CriterionRegistrar registrar(new Criterion_NormalityVasicek2m);

}  // namespace
