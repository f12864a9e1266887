#include "criteria/homogeneity/Mood.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"

Criterion_HomogeneityMood::Criterion_HomogeneityMood() {
    SetHomogeneityInfo(info, "Критерий Муда", "Критерий Муда", "Критерий Муда", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityMood::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityMood::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityMood::Statistic(ParametersSet* request) {
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    return MoodSum(ranks);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityMood);
}  // namespace
