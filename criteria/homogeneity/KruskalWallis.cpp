// Kruskal and Wallis's H = 12 / (N (N + 1)) sum R_j^2 / n_j - 3 (N + 1) of k
// samples, R_j the sum of the pooled mid-ranks of sample j; no correction
// for ties.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityKruskalWallis
    : public NamedCriterion<Criterion_HomogeneityKruskalWallis, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityKruskalWallis"> {
public:
    Criterion_HomogeneityKruskalWallis();
    // -1e100 for a list without samples or with an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Chi-square with k - 1 degrees of freedom when the first two samples have
    // at least 30 records; none below, or for fewer than two samples.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityKruskalWallis::Criterion_HomogeneityKruskalWallis() {
    SetHomogeneityInfo(info, "H-критерий Краскела-Уаллиса", "H-критерий Краскела-Уаллиса", "H-критерий Краскела-Уаллиса", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityKruskalWallis::DeclareParameters() { DeclareSamples(declaredParameters, kAnySamples); }

int Criterion_HomogeneityKruskalWallis::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityKruskalWallis::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    std::vector<RankedValue>& ranked = ThreadRanked();
    if (samples.empty() || !PoolMidRanks(samples, ranked)) return kStatisticNotComputed;
    thread_local std::vector<double> sums;
    sums.assign(samples.size(), 0.0);
    for (const RankedValue& v : ranked) sums[static_cast<std::size_t>(v.sample)] += v.rank;
    const double n = static_cast<double>(ranked.size());
    double s = 0;
    for (std::size_t j = 0; j < samples.size(); ++j) s += sums[j] * sums[j] / samples[j]->Count();
    return 12 / (n * (n + 1)) * s - 3 * (n + 1);
}

Distribution* Criterion_HomogeneityKruskalWallis::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    // Only the first two sizes decide, as the tables of the test were made.
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    if (samples[0]->Count() < 30 || samples[1]->Count() < 30) return nullptr;
    return NewChiSquareLaw(static_cast<double>(samples.size() - 1), false);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityKruskalWallis);
}  // namespace
