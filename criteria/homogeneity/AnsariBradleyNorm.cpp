#include "criteria/homogeneity/AnsariBradleyNorm.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9.h"

Criterion_HomogeneityAnsariBradleyNorm::Criterion_HomogeneityAnsariBradleyNorm() {
    SetNormalisedInfo(info, "Критерий Ансари-Бредли", kCategoryScale);
    DeclareParameters();
}

void Criterion_HomogeneityAnsariBradleyNorm::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityAnsariBradleyNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityAnsariBradleyNorm::Statistic(ParametersSet* request) {
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    const double n1 = ranks.n1(), n2 = ranks.n2(), n = n1 + n2;
    const bool even = (ranks.first.size() + ranks.second.size()) % 2 == 0;
    const double mean = even ? n1 * (n + 2) / 4 : n1 * (n + 1) * (n + 1) / (4 * n);
    const double variance = even ? n1 * n2 * (n - 2) * (n + 2) / (48 * (n - 1))
                                 : n1 * n2 * (n + 1) * (n * n + 3) / (48 * n * n);
    return Standardised(AnsariBradleySum(ranks), mean, variance);
}

Distribution* Criterion_HomogeneityAnsariBradleyNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityAnsariBradleyNorm);
}  // namespace
