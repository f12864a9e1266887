// Ebrahimi's estimate of the entropy, the m-spacings with boundary weights,
// exp(H)/s, with m = 5.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityEbrahimi5m final
    : public NamedCriterion<Criterion_NormalityEbrahimi5m, EntropyCriterion, "Criterion_NormalityEbrahimi5m"> {
public:
    Criterion_NormalityEbrahimi5m()
        : NamedCriterion(EbrahimiEntropyEstimate, 5, "Критерий Эбрахими m=5", "Критерий нормальности Эбрахими m=5",
                         "Проверка нормальности критерием Эбрахими m=5") {}
};

CriterionRegistrar registrar(new Criterion_NormalityEbrahimi5m);

}  // namespace
