// Chen and Shapiro's QHx = √n·(1 - QH). Decided by its tables, right tail.

#include <cmath>

#include "criteria/normality/ChenShapiroQH.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityChenShapiroQH2 final : public NormalityTableCriterion {
public:
    Criterion_NormalityChenShapiroQH2()
        : NormalityTableCriterion("Критерий Чена-Шапиро QHx", "Критерий нормальности Чена-Шапиро QHx",
                                  "Проверка нормальности критерием Чена-Шапиро QHx") {}
    std::string GetName() const override { return "Criterion_NormalityChenShapiroQH2"; }
    CriterionBase* Clone() const override { return new Criterion_NormalityChenShapiroQH2; }

    // The weighted variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        const double QH = ChenShapiroQH(sample);
        if (QH == kStatisticNotComputed) return kStatisticNotComputed;
        return std::sqrt(static_cast<double>(sample->Count())) * (1 - QH);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityChenShapiroQH2);

}  // namespace
