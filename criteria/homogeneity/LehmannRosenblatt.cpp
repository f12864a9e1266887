#include "criteria/homogeneity/LehmannRosenblatt.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "distributions/Da1CramerMises.h"
#include "samples/Sample.h"

Criterion_HomogeneityLehmannRosenblatt::Criterion_HomogeneityLehmannRosenblatt() {
    SetHomogeneityInfo(info, "Критерий однородности Лемана-Розенблатта",
                       "Критерий однородности Лемана-Розенблатта",
                       "Критерий Лемана-Розенблатта", kCategoryHomogeneity, 1);
    DeclareParameters();
}

double Criterion_HomogeneityLehmannRosenblatt::Statistic(ParametersSet* request) {
    PairValues& v = ThreadPairValues();
    if (!ReadFirstTwo(*request, v)) return kStatisticNotComputed;
    return LehmannRosenblattT(v.x, v.y);
}

void Criterion_HomogeneityLehmannRosenblatt::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityLehmannRosenblatt::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_HomogeneityLehmannRosenblatt::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    if (samples[0]->Count() < 30 || samples[1]->Count() < 30) return nullptr;
    return new Da1;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLehmannRosenblatt);
}  // namespace
