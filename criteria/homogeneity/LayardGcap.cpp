#include "criteria/homogeneity/LayardGcap.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityLayardGcap::Criterion_HomogeneityLayardGcap() {
    SetHomogeneityInfo(info, "Критерий Лaйарда Мод. ", "Критерий Лaйарда Мод.", "Критерий Лaйарда Мод. ", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLayardGcap::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityLayardGcap::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLayardGcap::Statistic(ParametersSet* request) {
    return LayardStatistic(*request, true);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLayardGcap);
}  // namespace
