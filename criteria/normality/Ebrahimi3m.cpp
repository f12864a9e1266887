// Ebrahimi's estimate of the entropy, the m-spacings with boundary weights,
// exp(H)/s, with m = 3.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityEbrahimi3m final
    : public NamedCriterion<Criterion_NormalityEbrahimi3m, EntropyCriterion, "Criterion_NormalityEbrahimi3m"> {
public:
    Criterion_NormalityEbrahimi3m()
        : NamedCriterion(EbrahimiEntropyEstimate, 3, "Критерий Эбрахими m=3", "Критерий нормальности Эбрахими m=3",
                         "Проверка нормальности критерием Эбрахими m=3") {}
};

CriterionRegistrar registrar(new Criterion_NormalityEbrahimi3m);

}  // namespace
