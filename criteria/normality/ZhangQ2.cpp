// Zhang's Qx: Q of the mirrored sample -x(n + 1 - i), log(q1/q2) of two
// linear scale estimates. Decided by its tables on both sides.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/ZhangQ.h"

namespace {

class Criterion_NormalityZhangQ2 final
    : public NamedCriterion<Criterion_NormalityZhangQ2, NormalityTableCriterion, "Criterion_NormalityZhangQ2"> {
public:
    Criterion_NormalityZhangQ2()
        : NamedCriterion("Критерий Жанга Qx", "Критерий нормальности Жанга Qx",
                         "Проверка нормальности критерием Жанга Qx") {}

    // Each record counts once: the weights are not read.
    double Statistic(ParametersSet* request) override { return ZhangQ(TestedSample(request), true); }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityZhangQ2);

}  // namespace
