// The sample skewness √b1, decided by its tables by absolute value.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/MomentStep.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalitySkewness final
    : public NamedCriterion<Criterion_NormalitySkewness, NormalityTableCriterion, "Criterion_NormalitySkewness"> {
public:
    // Its tables hold whatever the law: the flag is 1.
    Criterion_NormalitySkewness()
        : NamedCriterion("Критерий симметрии", "Критерий симметрии",
                         "Данный критерий возвращает значение симметрии", 1) {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        MomentStep m;
        if (sample == nullptr || !ComputeMomentStep(*sample, m)) return kStatisticNotComputed;
        return m.sqrtB1;
    }

    int CriticalRegionKind() const override { return kAbsoluteTail; }
};

CriterionRegistrar registrar(new Criterion_NormalitySkewness);

}  // namespace
