// Ebrahimi's estimate of the entropy, the m-spacings with boundary weights,
// exp(H)/s, with m = 1.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityEbrahimi1m final
    : public NamedCriterion<Criterion_NormalityEbrahimi1m, EntropyCriterion, "Criterion_NormalityEbrahimi1m"> {
public:
    Criterion_NormalityEbrahimi1m()
        : NamedCriterion(EbrahimiEntropyEstimate, 1, "Критерий Эбрахими m=1", "Критерий нормальности Эбрахими m=1",
                         "Проверка нормальности критерием Эбрахими m=1") {}
};

CriterionRegistrar registrar(new Criterion_NormalityEbrahimi1m);

}  // namespace
