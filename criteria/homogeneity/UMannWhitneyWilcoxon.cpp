#include "criteria/homogeneity/UMannWhitneyWilcoxon.h"

#include <cmath>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "distributions/D9.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

Criterion_HomogeneityUMannWhitneyWilcoxon::Criterion_HomogeneityUMannWhitneyWilcoxon() {
    SetHomogeneityInfo(info, "Критерий Манна-Уитни-Уилкоксона", "Критерий Манна-Уитни-Уилкоксона", "Критерий Манна-Уитни-Уилкоксона", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityUMannWhitneyWilcoxon::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityUMannWhitneyWilcoxon::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityUMannWhitneyWilcoxon::Statistic(ParametersSet* request) {
    RankedPair p;
    if (!RankFirstTwo(*request, p)) return kStatisticNotComputed;
    const double n = p.n1 + p.n2;
    return (p.n1 * (n + 1) / 2 - p.rankSum1) / std::sqrt(p.n1 * p.n2 * (n + 1) / 12);
}

Distribution* Criterion_HomogeneityUMannWhitneyWilcoxon::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new DShift(new DScale(new D9, 1.0, 0), 0.0, 0);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityUMannWhitneyWilcoxon);
}  // namespace
