// Vasicek's spacing estimate of the entropy, n/(2·m·s) times the geometric
// mean of the m-spacings, with m = 1.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVasicek final : public EntropyCriterion {
public:
    Criterion_NormalityVasicek()
        : EntropyCriterion(VasicekEntropyEstimate, 1, "Критерий Васичека m=1", "Критерий нормальности Васичека m=1",
                           "Проверка нормальности критерием Васичека m=1") {}
    std::string GetName() const override { return "Criterion_NormalityVasicek"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityVasicek; }
};

CriterionRegistrar registrar(new Criterion_NormalityVasicek);

}  // namespace
