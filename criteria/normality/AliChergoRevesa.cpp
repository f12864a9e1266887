// The Ali-Chergo-Revesz statistic: the squared distances weighted by φ(q_i)
// between the standardised order statistics and the normal quantiles
// Φ⁻¹(i/(n + 1)). Decided by its tables, right tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/HegazyGreenDistance.h"
#include "criteria/normality/NormalityShape.h"

namespace {

class Criterion_NormalityAliChergoRevesa final
    : public NamedCriterion<Criterion_NormalityAliChergoRevesa, NormalityTableCriterion,
                            "Criterion_NormalityAliChergoRevesa"> {
public:
    Criterion_NormalityAliChergoRevesa()
        : NamedCriterion("Критерий Али-Чорго-Ревеса", "Критерий нормальности Али-Чорго-Ревеса",
                         "Проверка нормальности критерием Али-Чорго_Ревеса") {}

    // The weighted mean and variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        return HegazyGreenDistance(TestedSampleOfUnitWeights(request), HegazyGreenForm::DensityWeighted);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityAliChergoRevesa);

}  // namespace
