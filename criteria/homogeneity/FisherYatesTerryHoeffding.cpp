#include "criteria/homogeneity/FisherYatesTerryHoeffding.h"

#include <cmath>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "criteria/homogeneity/LocationStatistics.h"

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
