// Ebrahimi's estimate of the entropy, the m-spacings with boundary weights,
// exp(H)/s, with m = 2.
// Decided by its tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityEbrahimi2m final
    : public NamedCriterion<Criterion_NormalityEbrahimi2m, EntropyCriterion, "Criterion_NormalityEbrahimi2m"> {
public:
    Criterion_NormalityEbrahimi2m()
        : NamedCriterion(EbrahimiEntropyEstimate, 2, "Критерий Эбрахими m=2", "Критерий нормальности Эбрахими m=2",
                         "Проверка нормальности критерием Эбрахими m=2") {}
};

CriterionRegistrar registrar(new Criterion_NormalityEbrahimi2m);

}  // namespace
