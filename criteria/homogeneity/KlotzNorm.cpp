// Klotz's statistic standardised, (K - E) / sqrt(V), with the untied scores
// a(l) = Phi^-1(l / (N + 1)): E = m Q2 / N and
// V = m n Q4 / (N (N - 1)) - n E^2 / (m (N - 1)), Q2 and Q4 the sums of a(l)^2
// and a(l)^4, m the size of the smaller sample.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9Normal.h"

class Criterion_HomogeneityKlotzNorm
    : public NamedCriterion<Criterion_HomogeneityKlotzNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityKlotzNorm"> {
public:
    Criterion_HomogeneityKlotzNorm();
    // -1e100 for fewer than two samples, an empty one, or V not positive.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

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
