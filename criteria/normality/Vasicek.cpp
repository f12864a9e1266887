// Vasicek's spacing estimate of the entropy, n/(2·m·s) times the geometric
// mean of the m-spacings, with m = 1.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVasicek final
    : public NamedCriterion<Criterion_NormalityVasicek, EntropyCriterion, "Criterion_NormalityVasicek"> {
public:
    Criterion_NormalityVasicek()
        : NamedCriterion(VasicekEntropyEstimate, 1, "Критерий Васичека m=1", "Критерий нормальности Васичека m=1",
                         "Проверка нормальности критерием Васичека m=1") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVasicek);

}  // namespace
