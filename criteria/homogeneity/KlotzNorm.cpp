#include "criteria/homogeneity/KlotzNorm.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9.h"

Criterion_HomogeneityKlotzNorm::Criterion_HomogeneityKlotzNorm() {
    SetNormalisedInfo(info, "Критерий Клотца", kCategoryScale);
    DeclareParameters();
}

void Criterion_HomogeneityKlotzNorm::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityKlotzNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityKlotzNorm::Statistic(ParametersSet* request) {
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    const int total = static_cast<int>(ranks.first.size() + ranks.second.size());
    NormalScores& scores = ThreadNormalScores();
    const double n = total, m = static_cast<double>(ranks.Smaller().size()), other = n - m;
    const double mean = m * scores.SumOfSquares(total) / n;
    const double variance =
        m * other * scores.SumOfFourthPowers(total) / (n * (n - 1)) - other * mean * mean / (m * (n - 1));
    return Standardised(KlotzSum(ranks), mean, variance);
}

Distribution* Criterion_HomogeneityKlotzNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityKlotzNorm);
}  // namespace
