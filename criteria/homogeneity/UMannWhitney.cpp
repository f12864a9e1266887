// Mann and Whitney's U = n1 n2 + n1 (n1 + 1) / 2 - R1 of samples 0 and 1, R1
// the sum of the pooled mid-ranks of sample 0: the number of pairs in which
// sample 0 holds the smaller value, ties counted one half. Samples of at
// least 8 records are decided by the normal law of U under the hypothesis.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityUMannWhitney
    : public NamedCriterion<Criterion_HomogeneityUMannWhitney, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityUMannWhitney"> {
public:
    Criterion_HomogeneityUMannWhitney();
    // -1e100 when there are fewer than two samples or one is empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The normal law with mean n1 n2 / 2 and variance n1 n2 (N + 1) / 12 when
    // both samples have at least 8 records; none below.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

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
