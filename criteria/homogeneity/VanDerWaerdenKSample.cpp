// The k-sample van der Waerden statistic (N - 1) sum A_j^2 / n_j / D: A_j
// the sum of the scores Phi^-1(r / (N + 1)) of the pooled mid-ranks r of
// sample j, D the sum of the squared scores of the whole ranks 1 .. N (so
// ties keep the untied denominator). Scores of whole ranks are kept per
// size.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityVanDerVardenaMn
    : public NamedCriterion<Criterion_HomogeneityVanDerVardenaMn, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityVanDerVardenaMn"> {
public:
    Criterion_HomogeneityVanDerVardenaMn();
    // -1e100 for a list without samples, with an empty one, or with a single
    // observation in all.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Chi-square with k - 1 degrees of freedom when the first two samples have
    // at least 10 records; none below, or for fewer than two samples.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityVanDerVardenaMn::Criterion_HomogeneityVanDerVardenaMn() {
    SetHomogeneityInfo(info, "Многовыборочный критерий Ван дер Вардена", "Многовыборочный критерий Ван дер Вардена", "Многовыборочный критерий Ван дер Вардена", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityVanDerVardenaMn::DeclareParameters() { DeclareSamples(declaredParameters, kAnySamples); }

int Criterion_HomogeneityVanDerVardenaMn::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityVanDerVardenaMn::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    std::vector<RankedValue>& ranked = ThreadRanked();
    if (samples.empty() || !PoolMidRanks(samples, ranked)) return kStatisticNotComputed;
    thread_local std::vector<double> sums;
    sums.assign(samples.size(), 0.0);
    NormalScores& scores = ThreadNormalScores();
    const int total = static_cast<int>(ranked.size());
    for (const RankedValue& v : ranked) sums[static_cast<std::size_t>(v.sample)] += scores.At(v.rank, total);
    double s = 0;
    for (std::size_t j = 0; j < samples.size(); ++j) s += sums[j] * sums[j] / samples[j]->Count();
    const double d = scores.SumOfSquares(total);
    if (!(d > 0)) return kStatisticNotComputed;
    return (total - 1) * s / d;
}

Distribution* Criterion_HomogeneityVanDerVardenaMn::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    // Only the first two sizes decide, as the tables of the test were made.
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    if (samples[0]->Count() < 10 || samples[1]->Count() < 10) return nullptr;
    return NewChiSquareLaw(static_cast<double>(samples.size() - 1), false);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityVanDerVardenaMn);
}  // namespace
