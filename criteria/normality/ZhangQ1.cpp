// Zhang's Q, log(q1/q2) of two linear scale estimates. Decided by its
// tables on both sides.

#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/ZhangQ.h"

namespace {

class Criterion_NormalityZhangQ1 final : public NormalityTableCriterion {
public:
    Criterion_NormalityZhangQ1()
        : NormalityTableCriterion("Критерий Жанга Q", "Критерий нормальности Жанга Q",
                                  "Проверка нормальности критерием Жанга Q") {}
    std::string GetName() const override { return "Criterion_NormalityZhangQ1"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityZhangQ1; }

    // Each record counts once: the weights are not read.
    double Statistic(ParametersSet* request) override { return ZhangQ(TestedSample(request), false); }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityZhangQ1);

}  // namespace
