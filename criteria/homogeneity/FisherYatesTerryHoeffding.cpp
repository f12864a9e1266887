// The sum, over sample 1, of the Fisher-Yates-Terry-Hoeffding scores Phi^-1((r - 0.375) / (N + 0.25))
// of the pooled mid-ranks r of samples 0 and 1. Decided by its tables of
// percentage points.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "criteria/homogeneity/RankLocationStatistics.h"

class Criterion_HomogeneityFisheraIeitsaTerriGefdinga
    : public NamedCriterion<Criterion_HomogeneityFisheraIeitsaTerriGefdinga, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityFisheraIeitsaTerriGefdinga"> {
public:
    Criterion_HomogeneityFisheraIeitsaTerriGefdinga();
    // -1e100 when there are fewer than two samples or one is empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityFisheraIeitsaTerriGefdinga::Criterion_HomogeneityFisheraIeitsaTerriGefdinga() {
    SetHomogeneityInfo(info, "Критерий Фишера-Йейтса-Терри-Гёфдинга", "Критерий Фишера-Йейтса-Терри-Гёфдинга", "Критерий Фишера-Йейтса-Терри-Гёфдинга", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityFisheraIeitsaTerriGefdinga::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityFisheraIeitsaTerriGefdinga::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityFisheraIeitsaTerriGefdinga::Statistic(ParametersSet* request) {
    NormalScores& scores = ThreadBlomScores();
    ScoreSums s;
    if (!NormalScoreSums(*request, scores, s)) return kStatisticNotComputed;
    return s.sumSecond;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityFisheraIeitsaTerriGefdinga);
}  // namespace
