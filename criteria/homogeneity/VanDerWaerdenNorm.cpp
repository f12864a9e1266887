#include "criteria/homogeneity/VanDerWaerdenNorm.h"

#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "distributions/D9.h"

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
