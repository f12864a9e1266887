// Mood's statistic standardised, (M - E) / sqrt(V) with E = m (N + 1)(N - 1) / 12
// and V = m n (N + 1)(N + 2)(N - 2) / 180, m the size of the smaller sample.
// No correction for continuity: a constant 0.5 added whatever the sign of
// M - E would push every statistic upward, and M is fractional under ties.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9Normal.h"

class Criterion_HomogeneityMoodNorm
    : public NamedCriterion<Criterion_HomogeneityMoodNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityMoodNorm"> {
public:
    Criterion_HomogeneityMoodNorm();
    // -1e100 for fewer than two samples, an empty one, or V not positive
    // (N = 2).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityMoodNorm::Criterion_HomogeneityMoodNorm() {
    SetNormalisedInfo(info, "Критерий Муда", kCategoryScale);
    DeclareParameters();
}

void Criterion_HomogeneityMoodNorm::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityMoodNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityMoodNorm::Statistic(ParametersSet* request) {
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    const double n = ranks.n1() + ranks.n2();
    const double m = static_cast<double>(ranks.Smaller().size()), other = n - m;
    return Standardised(MoodSum(ranks), m * (n + 1) * (n - 1) / 12, m * other * (n + 1) * (n + 2) * (n - 2) / 180);
}

Distribution* Criterion_HomogeneityMoodNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityMoodNorm);
}  // namespace
