#include "criteria/homogeneity/Capon.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/CaponTable.h"
#include "criteria/homogeneity/HomogeneityShape.h"

Criterion_HomogeneityCapon::Criterion_HomogeneityCapon() {
    SetHomogeneityInfo(info, "Критерий Кейпена", "Критерий Кейпена", "Критерий Кейпена", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityCapon::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityCapon::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityCapon::Statistic(ParametersSet* request) {
    return CaponStatistic(*request, false);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityCapon);
}  // namespace
