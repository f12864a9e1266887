// The sum T, over sample 1, of the Fisher-Yates-Terry-Hoeffding scores Phi^-1((r - 0.375) / (N + 0.25))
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

class Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm
    : public NamedCriterion<Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm"> {
public:
    Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm();
    // -1e100 when there are fewer than two samples, one is empty, or the
    // null variance is not positive.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, for any sizes.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm::Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm() {
    SetNormalisedInfo(info, "Критерий Фишера-Йейтса-Терри-Гёфдинга", kCategoryMeans);
    DeclareParameters();
}

void Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm::Statistic(ParametersSet* request) {
    NormalScores& scores = ThreadBlomScores();
    ScoreSums s;
    if (!NormalScoreSums(*request, scores, s)) return kStatisticNotComputed;
    return StandardisedScoreSum(s);
}

Distribution* Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm);
}  // namespace
