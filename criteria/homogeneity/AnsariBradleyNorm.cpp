// The Ansari-Bradley statistic standardised, (A - E) / sqrt(V), with the null
// mean and variance of untied data by the parity of N:
// even N: E = n1 (N + 2) / 4, V = n1 n2 (N - 2)(N + 2) / (48 (N - 1));
// odd N: E = n1 (N + 1)^2 / (4 N), V = n1 n2 (N + 1)(N^2 + 3) / (48 N^2).

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9Normal.h"

class Criterion_HomogeneityAnsariBradleyNorm
    : public NamedCriterion<Criterion_HomogeneityAnsariBradleyNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityAnsariBradleyNorm"> {
public:
    Criterion_HomogeneityAnsariBradleyNorm();
    // -1e100 for fewer than two samples, an empty one, or V not positive
    // (one observation in each).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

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
