// Chen and Shapiro's QHx = √n·(1 - QH). Decided by its tables, right tail.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/ChenShapiroQH.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

// Rescales the shared QH instead of recomputing it, so both criteria rest on the same sum.
class Criterion_NormalityChenShapiroQH2 final
    : public NamedCriterion<Criterion_NormalityChenShapiroQH2, NormalityTableCriterion,
                            "Criterion_NormalityChenShapiroQH2"> {
public:
    Criterion_NormalityChenShapiroQH2()
        : NamedCriterion("Критерий Чена-Шапиро QHx", "Критерий нормальности Чена-Шапиро QHx",
                         "Проверка нормальности критерием Чена-Шапиро QHx") {}

    // The weighted variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        const double QH = ChenShapiroQH(sample);
        // The marker has to be passed on untouched: the formula below would turn it into an
        // ordinary-looking number.
        if (QH == kStatisticNotComputed) return kStatisticNotComputed;
        // With n = 25 and QH = 0.98 this is 5·0.02 = 0.1.
        return std::sqrt(static_cast<double>(sample->Count())) * (1 - QH);
    }

    // Subtracting QH from 1 reverses the direction, so small QH lands in the right tail.
    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityChenShapiroQH2);

}  // namespace
