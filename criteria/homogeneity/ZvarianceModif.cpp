#include "criteria/homogeneity/ZvarianceModif.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityZvarianceModif::Criterion_HomogeneityZvarianceModif() {
    SetHomogeneityInfo(info, "Z-критерий (модифицированный)", "Z-критерий (модифицированный)", "Z-критерий (модифицированный)", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityZvarianceModif::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityZvarianceModif::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityZvarianceModif::Statistic(ParametersSet* request) {
    return ZVarianceStatistic(*request, true);
}

Distribution* Criterion_HomogeneityZvarianceModif::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    return NewChiSquareOverDfLaw(static_cast<double>(RequestSamples(*request).size()));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityZvarianceModif);
}  // namespace
