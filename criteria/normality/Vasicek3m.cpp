// Vasicek's spacing estimate of the entropy, n/(2·m·s) times the geometric
// mean of the m-spacings, with m = 3.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVasicek3m final
    : public NamedCriterion<Criterion_NormalityVasicek3m, EntropyCriterion, "Criterion_NormalityVasicek3m"> {
public:
    Criterion_NormalityVasicek3m()
        : NamedCriterion(VasicekEntropyEstimate, 3, "Критерий Васичека m=3", "Критерий нормальности Васичека m=3",
                         "Проверка нормальности критерием Васичека m=3") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVasicek3m);

}  // namespace
