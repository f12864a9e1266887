#include "criteria/homogeneity/WilcoxonRange.h"

#include <cmath>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "samples/Sample.h"

Criterion_HomogeneityWilcoxonRange::Criterion_HomogeneityWilcoxonRange() {
    SetHomogeneityInfo(info, " Ранговый знаковый критерий Уилкоксона ", " Ранговый знаковый критерий Уилкоксона ", " Ранговый знаковый критерий Уилкоксона ", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityWilcoxonRange::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityWilcoxonRange::CriticalRegionKind() const { return kAbsoluteTail; }

double Criterion_HomogeneityWilcoxonRange::Statistic(ParametersSet* request) {
    SignedRanks w;
    if (!SignedRanksOfFirstTwo(*request, w)) return kStatisticNotComputed;
    return w.wPlus;
}

Distribution* Criterion_HomogeneityWilcoxonRange::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    if (samples[0]->Count() < 20 || samples[1]->Count() < 20) return nullptr;
    SignedRanks w;
    if (!SignedRanksOfFirstTwo(*request, w)) return nullptr;
    return NewNormalLawOf(w.mean, std::sqrt(w.variance));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityWilcoxonRange);
}  // namespace
