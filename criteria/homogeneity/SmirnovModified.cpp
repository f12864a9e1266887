#include "criteria/homogeneity/SmirnovModified.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityLaws.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"

Criterion_HomogeneitySmirnovModif::Criterion_HomogeneitySmirnovModif() {
    SetHomogeneityInfo(info, "Критерий однородности Смирнова (модиф.)",
                       "Критерий однородности Смирнова (модиф.)",
                       "Критерий Смирнова (модиф.)", kCategoryHomogeneity, 1);
    DeclareParameters();
}

double Criterion_HomogeneitySmirnovModif::Statistic(ParametersSet* request) {
    PairValues& v = ThreadPairValues();
    if (!ReadFirstTwo(*request, v)) return kStatisticNotComputed;
    return ModifiedSmirnov(v.x, v.y);
}

void Criterion_HomogeneitySmirnovModif::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneitySmirnovModif::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_HomogeneitySmirnovModif::LimitingLaw(ParametersSet*) {
    return NewKolmogorovLaw();
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneitySmirnovModif);
}  // namespace
