#include "criteria/homogeneity/CaponNorm.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/CaponTable.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "distributions/D9.h"

Criterion_HomogeneityCaponNorm::Criterion_HomogeneityCaponNorm() {
    SetNormalisedInfo(info, "Критерий Кейпена", kCategoryScale);
    DeclareParameters();
}

void Criterion_HomogeneityCaponNorm::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityCaponNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityCaponNorm::Statistic(ParametersSet* request) {
    return CaponStatistic(*request, true);
}

Distribution* Criterion_HomogeneityCaponNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityCaponNorm);
}  // namespace
