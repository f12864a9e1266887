// Vasicek's spacing estimate of the entropy, n/(2·m·s) times the geometric
// mean of the m-spacings, with m = 4.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVasicek4m final
    : public NamedCriterion<Criterion_NormalityVasicek4m, EntropyCriterion, "Criterion_NormalityVasicek4m"> {
public:
    Criterion_NormalityVasicek4m()
        : NamedCriterion(VasicekEntropyEstimate, 4, "Критерий Васичека m=4", "Критерий нормальности Васичека m=4",
                         "Проверка нормальности критерием Васичека m=4") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVasicek4m);

}  // namespace
