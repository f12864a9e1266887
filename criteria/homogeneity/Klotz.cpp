#include "criteria/homogeneity/Klotz.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"

Criterion_HomogeneityKlotz::Criterion_HomogeneityKlotz() {
    SetHomogeneityInfo(info, "Критерий Клотца", "Критерий Клотца", "Критерий Клотца", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityKlotz::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityKlotz::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityKlotz::Statistic(ParametersSet* request) {
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    return KlotzSum(ranks);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityKlotz);
}  // namespace
