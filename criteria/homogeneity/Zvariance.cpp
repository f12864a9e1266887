#include "criteria/homogeneity/Zvariance.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityZvariance::Criterion_HomogeneityZvariance() {
    SetHomogeneityInfo(info, "Z-критерий Оверолла–Вудворда", "Z-критерий Оверолла–Вудворда", "Z-критерий Оверолла–Вудворда", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityZvariance::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityZvariance::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityZvariance::Statistic(ParametersSet* request) {
    return ZVarianceStatistic(*request, false);
}

Distribution* Criterion_HomogeneityZvariance::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    return NewChiSquareOverDfLaw(static_cast<double>(RequestSamples(*request).size()));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityZvariance);
}  // namespace
