#include "criteria/homogeneity/UMannWhitney.h"

#include <cmath>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "samples/Sample.h"

Criterion_HomogeneityUMannWhitney::Criterion_HomogeneityUMannWhitney() {
    SetHomogeneityInfo(info, "U-критерий Манна-Уитни", "U-критерий Манна-Уитни", "U-критерий Манна-Уитни", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityUMannWhitney::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityUMannWhitney::CriticalRegionKind() const { return kAbsoluteTail; }

double Criterion_HomogeneityUMannWhitney::Statistic(ParametersSet* request) {
    RankedPair p;
    if (!RankFirstTwo(*request, p)) return kStatisticNotComputed;
    return p.n1 * p.n2 + p.n1 * (p.n1 + 1) / 2 - p.rankSum1;
}

Distribution* Criterion_HomogeneityUMannWhitney::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    const double n1 = samples[0]->Count(), n2 = samples[1]->Count();
    if (n1 < 8 || n2 < 8) return nullptr;
    return NewNormalLawOf(n1 * n2 / 2, std::sqrt(n1 * n2 * (n1 + n2 + 1) / 12));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityUMannWhitney);
}  // namespace
