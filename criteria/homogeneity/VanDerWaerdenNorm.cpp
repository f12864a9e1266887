// The sum T, over sample 1, of van der Waerden's scores Phi^-1(r / (N + 1))
// of the pooled mid-ranks, standardised: T / sqrt(n1 n2 Q / (N (N - 1))),
// Q the sum of the squared scores of all N observations. The scores of
// the whole ranks are kept per size.

#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "distributions/D9Normal.h"

class Criterion_HomogeneityVanDerWaerdenNorm
    : public NamedCriterion<Criterion_HomogeneityVanDerWaerdenNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityVanDerWaerdenNorm"> {
public:
    Criterion_HomogeneityVanDerWaerdenNorm();
    // -1e100 when there are fewer than two samples, one is empty, or the
    // null variance is not positive.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, for any sizes.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityVanDerWaerdenNorm::Criterion_HomogeneityVanDerWaerdenNorm() {
    SetNormalisedInfo(info, "Критерий Ван дер Вардена", kCategoryMeans);
    DeclareParameters();
}

void Criterion_HomogeneityVanDerWaerdenNorm::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityVanDerWaerdenNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityVanDerWaerdenNorm::Statistic(ParametersSet* request) {
    NormalScores& scores = ThreadNormalScores();
    ScoreSums s;
    if (!NormalScoreSums(*request, scores, s)) return kStatisticNotComputed;
    return StandardisedScoreSum(s);
}

Distribution* Criterion_HomogeneityVanDerWaerdenNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityVanDerWaerdenNorm);
}  // namespace
