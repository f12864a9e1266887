// Wong and Wong's W: the largest record over the smallest; decided by its
// tables in both tails. A smallest value of 0 has no ratio: not computed.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityWongWong final
    : public NamedCriterion<Criterion_ExponentialityWongWong, ExponentialityTableCriterion,
                            "Criterion_ExponentialityWongWong"> {
public:
    Criterion_ExponentialityWongWong()
        : NamedCriterion("Крит.показ-ти Вонга-Вонга", "Проверка показательности критерием Вонга-Вонга") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const double smallest = sample->OrderedXa(0);
        if (smallest == 0) return kStatisticNotComputed;
        return ComputedOrNot(static_cast<double>(static_cast<long double>(sample->OrderedXa(sample->Count() - 1)) / smallest));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityWongWong);

}  // namespace
