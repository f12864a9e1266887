#include "criteria/homogeneity/VanDerWaerden.h"

#include <cmath>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "criteria/homogeneity/LocationStatistics.h"

Criterion_HomogeneityVanDerWaerden::Criterion_HomogeneityVanDerWaerden() {
    SetHomogeneityInfo(info, "Критерий Ван дер Вардена", "Критерий Ван дер Вардена", "Критерий Ван дер Вардена", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityVanDerWaerden::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityVanDerWaerden::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityVanDerWaerden::Statistic(ParametersSet* request) {
    NormalScores& scores = ThreadNormalScores();
    ScoreSums s;
    if (!NormalScoreSums(*request, scores, s)) return kStatisticNotComputed;
    return s.sumSecond;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityVanDerWaerden);
}  // namespace
