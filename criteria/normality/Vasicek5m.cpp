// Vasicek's spacing estimate of the entropy, n/(2·m·s) times the geometric
// mean of the m-spacings, with m = 5.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityVasicek5m final
    : public NamedCriterion<Criterion_NormalityVasicek5m, EntropyCriterion, "Criterion_NormalityVasicek5m"> {
public:
    Criterion_NormalityVasicek5m()
        : NamedCriterion(VasicekEntropyEstimate, 5, "Критерий Васичека m=5", "Критерий нормальности Васичека m=5",
                         "Проверка нормальности критерием Васичека m=5") {}
};

CriterionRegistrar registrar(new Criterion_NormalityVasicek5m);

}  // namespace
