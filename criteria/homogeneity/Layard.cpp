#include "criteria/homogeneity/Layard.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityLayard::Criterion_HomogeneityLayard() {
    SetHomogeneityInfo(info, "Критерий Лaйарда ", "Критерий Лaйарда ", "Критерий Лaйарда ", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLayard::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityLayard::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLayard::Statistic(ParametersSet* request) {
    return LayardStatistic(*request, false);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLayard);
}  // namespace
