#include "criteria/homogeneity/FisherYatesTerryHoeffdingNorm.h"

#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "distributions/D9.h"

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
