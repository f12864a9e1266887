#include "criteria/homogeneity/MoodNorm.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9.h"

Criterion_HomogeneityMoodNorm::Criterion_HomogeneityMoodNorm() {
    SetNormalisedInfo(info, "Критерий Муда", kCategoryScale);
    DeclareParameters();
}

void Criterion_HomogeneityMoodNorm::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityMoodNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityMoodNorm::Statistic(ParametersSet* request) {
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    const double n = ranks.n1() + ranks.n2();
    const double m = static_cast<double>(ranks.Smaller().size()), other = n - m;
    return Standardised(MoodSum(ranks), m * (n + 1) * (n - 1) / 12, m * other * (n + 1) * (n + 2) * (n - 2) / 180);
}

Distribution* Criterion_HomogeneityMoodNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityMoodNorm);
}  // namespace
