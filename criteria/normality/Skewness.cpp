// The sample skewness √b1, decided by its tables by absolute value.

#include "criteria/normality/MomentStep.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalitySkewness final : public NormalityTableCriterion {
public:
    // Its tables hold whatever the law: the flag is 1.
    Criterion_NormalitySkewness()
        : NormalityTableCriterion("Критерий симметрии", "Критерий симметрии",
                                  "Данный критерий возвращает значение симметрии", 1) {}
    std::string GetName() const override { return "Criterion_NormalitySkewness"; }
    CriterionBase* Clone() const override { return new Criterion_NormalitySkewness; }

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
