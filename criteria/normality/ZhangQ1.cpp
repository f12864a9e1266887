// Zhang's Q, log(q1/q2) of two linear scale estimates. Decided by its
// tables on both sides.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/ZhangQ.h"

namespace {

class Criterion_NormalityZhangQ1 final
    : public NamedCriterion<Criterion_NormalityZhangQ1, NormalityTableCriterion, "Criterion_NormalityZhangQ1"> {
public:
    Criterion_NormalityZhangQ1()
        : NamedCriterion("Критерий Жанга Q", "Критерий нормальности Жанга Q",
                         "Проверка нормальности критерием Жанга Q") {}

    // Each record counts once: the weights are not read.
    double Statistic(ParametersSet* request) override { return ZhangQ(TestedSample(request), false); }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityZhangQ1);

}  // namespace
