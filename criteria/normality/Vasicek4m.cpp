// Vasicek's spacing estimate of the entropy, n/(2·m·s) times the geometric
// mean of the m-spacings, with m = 4.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVasicek4m final : public EntropyCriterion {
public:
    Criterion_NormalityVasicek4m()
        : EntropyCriterion(VasicekEntropyEstimate, 4, "Критерий Васичека m=4", "Критерий нормальности Васичека m=4",
                           "Проверка нормальности критерием Васичека m=4") {}
    std::string GetName() const override { return "Criterion_NormalityVasicek4m"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityVasicek4m; }
};

CriterionRegistrar registrar(new Criterion_NormalityVasicek4m);

}  // namespace
