// The sample kurtosis b2 (3 not subtracted), decided by its tables on both
// sides.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/MomentStep.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityKurtosis final
    : public NamedCriterion<Criterion_NormalityKurtosis, NormalityTableCriterion, "Criterion_NormalityKurtosis"> {
public:
    Criterion_NormalityKurtosis()
        : NamedCriterion("Критерий эксцесса", "Критерий эксцесса",
                         "Данный критерий возвращает значение эксцесса", 1) {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        MomentStep m;
        // The null test must stay first, since the right operand dereferences the sample; when
        // ComputeMomentStep returns false there is no statistic either, and m is not read.
        if (sample == nullptr || !ComputeMomentStep(*sample, m)) return kStatisticNotComputed;
        return m.b2;
    }

    // The normal law has kurtosis 3, so both a markedly smaller b2 (light tails) and a markedly
    // larger one (heavy tails) speak against normality.
    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityKurtosis);

}  // namespace
