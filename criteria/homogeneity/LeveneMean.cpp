#include "criteria/homogeneity/LeveneMean.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityLeveneMean::Criterion_HomogeneityLeveneMean() {
    SetHomogeneityInfo(info, "Критерий Левене (со средним)", "Критерий Левене (со средним)", "Критерий Левене (со средним)", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLeveneMean::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityLeveneMean::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLeveneMean::Statistic(ParametersSet* request) {
    return LeveneStatistic(*request, LeveneCentre::Mean);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLeveneMean);
}  // namespace
