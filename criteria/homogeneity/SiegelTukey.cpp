#include "criteria/homogeneity/SiegelTukey.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"

Criterion_HomogeneitySiegelTukey::Criterion_HomogeneitySiegelTukey() {
    SetHomogeneityInfo(info, "Критерий Сижела-Тьюки", "Критерий Сижела-Тьюки", "Критерий Сижела-Тьюки", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneitySiegelTukey::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneitySiegelTukey::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneitySiegelTukey::Statistic(ParametersSet* request) {
    if (FirstSampleLarger(*request)) return kStatisticNotComputed;
    double s = 0, n1 = 0, n2 = 0;
    if (!SiegelTukeySum(*request, s, n1, n2)) return kStatisticNotComputed;
    return s;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneitySiegelTukey);
}  // namespace
