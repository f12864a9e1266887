#include "criteria/homogeneity/SiegelTukeyNorm.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9.h"

Criterion_HomogeneitySiegelTukeyNorm::Criterion_HomogeneitySiegelTukeyNorm() {
    SetNormalisedInfo(info, "Критерий Сижела-Тьюки", kCategoryScale);
    DeclareParameters();
}

void Criterion_HomogeneitySiegelTukeyNorm::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneitySiegelTukeyNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneitySiegelTukeyNorm::Statistic(ParametersSet* request) {
    double s = 0, n1 = 0, n2 = 0;
    if (!SiegelTukeySum(*request, s, n1, n2)) return kStatisticNotComputed;
    const double n = n1 + n2;
    return Standardised(s, n1 * (n + 1) / 2, n1 * n2 * (n + 1) / 12);
}

Distribution* Criterion_HomogeneitySiegelTukeyNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneitySiegelTukeyNorm);
}  // namespace
