#include "criteria/homogeneity/AnsariBradley.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"

Criterion_HomogeneityAnsariBradley::Criterion_HomogeneityAnsariBradley() {
    SetHomogeneityInfo(info, "Критерий Ансари-Бредли", "Критерий Ансари-Бредли", "Критерий Ансари-Бредли", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityAnsariBradley::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
    DeclareLaws(declaredParameters, 2);
}

int Criterion_HomogeneityAnsariBradley::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityAnsariBradley::Statistic(ParametersSet* request) {
    if (FirstSampleLarger(*request)) return kStatisticNotComputed;
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    return AnsariBradleySum(ranks);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityAnsariBradley);
}  // namespace
