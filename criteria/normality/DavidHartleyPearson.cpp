// The David-Hartley-Pearson ratio of the range to the standard deviation
// with divisor n - 1, decided by its tables on both sides.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

class Criterion_NormalityDavidHartleyPearson final
    : public NamedCriterion<Criterion_NormalityDavidHartleyPearson, NormalityTableCriterion,
                            "Criterion_NormalityDavidHartleyPearson"> {
public:
    Criterion_NormalityDavidHartleyPearson()
        : NamedCriterion("Критерий Дэвида-Хартли-Пирсона", "Крит.норм-ти Дэвида-Хартли-Пирсона",
                         "Проверка нормальности критерием Дэвида-Хартли-Пирсона") {}

    // The weighted variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        return ComputedOrNot((sample->OrderedXa(n - 1) - sample->OrderedXa(0)) / std::sqrt(sample->Variance()));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityDavidHartleyPearson);

}  // namespace
