// Vasicek's spacing estimate of the entropy, n/(2·m·s) times the geometric
// mean of the m-spacings, with m = 2.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVasicek2m final
    : public NamedCriterion<Criterion_NormalityVasicek2m, EntropyCriterion, "Criterion_NormalityVasicek2m"> {
public:
    Criterion_NormalityVasicek2m()
        : NamedCriterion(VasicekEntropyEstimate, 2, "Критерий Васичека m=2", "Критерий нормальности Васичека m=2",
                         "Проверка нормальности критерием Васичека m=2") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVasicek2m);

}  // namespace
