// Ebrahimi's estimate of the entropy, the m-spacings with boundary weights,
// exp(H)/s, with m = 4.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityEbrahimi4m final
    : public NamedCriterion<Criterion_NormalityEbrahimi4m, EntropyCriterion, "Criterion_NormalityEbrahimi4m"> {
public:
    Criterion_NormalityEbrahimi4m()
        : NamedCriterion(EbrahimiEntropyEstimate, 4, "Критерий Эбрахими m=4", "Критерий нормальности Эбрахими m=4",
                         "Проверка нормальности критерием Эбрахими m=4") {}
};

CriterionRegistrar registrar(new Criterion_NormalityEbrahimi4m);

}  // namespace
