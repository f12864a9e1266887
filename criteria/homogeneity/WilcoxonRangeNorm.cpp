#include "criteria/homogeneity/WilcoxonRangeNorm.h"

#include <cmath>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "samples/Sample.h"
#include "distributions/D9.h"

Criterion_HomogeneityWilcoxonRangeNorm::Criterion_HomogeneityWilcoxonRangeNorm() {
    SetHomogeneityInfo(info, " Ранговый знаковый критерий Уилкоксона (нормированный) ", " Ранговый знаковый критерий Уилкоксона (нормированный)", " Ранговый знаковый критерий Уилкоксона (нормарованный) ", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityWilcoxonRangeNorm::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityWilcoxonRangeNorm::CriticalRegionKind() const { return kAbsoluteTail; }

double Criterion_HomogeneityWilcoxonRangeNorm::Statistic(ParametersSet* request) {
    SignedRanks w;
    if (!SignedRanksOfFirstTwo(*request, w) || !(w.variance > 0)) return kStatisticNotComputed;
    return (w.wPlus - w.mean) / std::sqrt(w.variance);
}

Distribution* Criterion_HomogeneityWilcoxonRangeNorm::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    if (samples[0]->Count() < 20 || samples[1]->Count() < 20) return nullptr;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityWilcoxonRangeNorm);
}  // namespace
