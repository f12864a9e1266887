#include "criteria/homogeneity/BlissCochranTukey.h"

#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityBlissCochranTukey::Criterion_HomogeneityBlissCochranTukey() {
    SetHomogeneityInfo(info, "Критерий Блисса-Кокрена-Тьюки", "Критерий Блисса-Кокрена-Тьюки", "Критерий Блисса-Кокрена-Тьюки", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityBlissCochranTukey::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityBlissCochranTukey::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityBlissCochranTukey::Statistic(ParametersSet* request) {
    double largest = -1.0, sum = 0;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.empty()) return kStatisticNotComputed;
    for (const Sample* s : samples) {
        double range = 0;
        if (!HeaderRange(s, range)) return kStatisticNotComputed;
        sum += range;
        if (range > largest) largest = range;
    }
    if (!(sum > 0)) return kStatisticNotComputed;
    return largest / sum;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityBlissCochranTukey);
}  // namespace
