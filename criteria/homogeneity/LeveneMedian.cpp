#include "criteria/homogeneity/LeveneMedian.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityLeveneMedian::Criterion_HomogeneityLeveneMedian() {
    SetHomogeneityInfo(info, "Критерий Левене (с медианой)", "Критерий Левене (с медианой)", "Критерий Левене (с медианой)", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLeveneMedian::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityLeveneMedian::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLeveneMedian::Statistic(ParametersSet* request) {
    return LeveneStatistic(*request, LeveneCentre::Median);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLeveneMedian);
}  // namespace
