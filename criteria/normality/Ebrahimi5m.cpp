// Ebrahimi's estimate of the entropy, the m-spacings with boundary weights,
// exp(H)/s, with m = 5.
// Decided by its tables in the left tail.

#include "criteria/normality/EntropyCriterion.h"
#include "criteria/normality/SpacingEntropy.h"

namespace {

class Criterion_NormalityEbrahimi5m final : public EntropyCriterion {
public:
    Criterion_NormalityEbrahimi5m()
        : EntropyCriterion(EbrahimiEntropyEstimate, 5, "Критерий Эбрахими m=5", "Критерий нормальности Эбрахими m=5",
                           "Проверка нормальности критерием Эбрахими m=5") {}
    std::string GetName() const override { return "Criterion_NormalityEbrahimi5m"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityEbrahimi5m; }
};

CriterionRegistrar registrar(new Criterion_NormalityEbrahimi5m);

}  // namespace
