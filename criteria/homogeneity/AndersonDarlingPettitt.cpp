#include "criteria/homogeneity/AndersonDarlingPettitt.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "distributions/Da2AndersonDarling.h"

Criterion_HomogeneityAndersonDarling::Criterion_HomogeneityAndersonDarling() {
    SetHomogeneityInfo(info, "Критерий однородности Андерсона-Дарлинга-Петита",
                       "Критерий однородности Андерсона-Дарлинга-Петита",
                       "Критерий Андерсона-Дарлинга-Петита", kCategoryHomogeneity, 1);
    DeclareParameters();
}

double Criterion_HomogeneityAndersonDarling::Statistic(ParametersSet* request) {
    PairValues& v = ThreadPairValues();
    if (!ReadFirstTwo(*request, v)) return kStatisticNotComputed;
    return AndersonDarlingPettittA2(v.x, v.y);
}

void Criterion_HomogeneityAndersonDarling::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityAndersonDarling::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_HomogeneityAndersonDarling::LimitingLaw(ParametersSet*) {
    return new Da2;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityAndersonDarling);
}  // namespace
