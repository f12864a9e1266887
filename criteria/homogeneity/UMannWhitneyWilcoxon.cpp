// The standardised rank sum of sample 0 against sample 1:
// Z = (n1 (N + 1) / 2 - R1) / sqrt(n1 n2 (N + 1) / 12), positive when sample 0
// holds the lower ranks; no correction for ties.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

class Criterion_HomogeneityUMannWhitneyWilcoxon
    : public NamedCriterion<Criterion_HomogeneityUMannWhitneyWilcoxon, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityUMannWhitneyWilcoxon"> {
public:
    Criterion_HomogeneityUMannWhitneyWilcoxon();
    // -1e100 when there are fewer than two samples or one is empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law (as a shift by 0 over a scale of 1), for any sizes.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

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
