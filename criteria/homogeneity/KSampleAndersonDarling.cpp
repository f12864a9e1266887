// The k-sample Anderson-Darling test in the standardised form of Scholz and
// Stephens: T = (A2 - (k - 1)) / sqrt(var), with the exact null mean and
// variance of A2 and tied values counted together. Laws fitted by k:
// shifted and scaled beta laws of the third kind for 2 .. 11; none beyond.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityLaws.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityK
    : public NamedCriterion<Criterion_HomogeneityK, Criterion_StatisticDistributionBased, "Criterion_HomogeneityK"> {
public:
    Criterion_HomogeneityK();
    // -1e100 when there are fewer than two samples, a sample has no records,
    // or there are 3 records or fewer in all: the null variance is then 0
    // or undefined.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

namespace {

// Work arrays, one set per thread, kept between calls.
struct Pooled {
    std::vector<PooledValue> values, scratch;
    std::vector<double> counts;
    std::vector<int> sizes;
};

}  // namespace

Criterion_HomogeneityK::Criterion_HomogeneityK() {
    SetHomogeneityInfo(info, "K-выборочный критерий Андерсона-Дарлинга",
                       "K-выборочный критерий Андерсона-Дарлинга",
                       "K-выборочный критерий Андерсона-Дарлинга", kCategoryHomogeneity, 1);
    DeclareParameters();
}

double Criterion_HomogeneityK::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    const std::size_t k = samples.size();
    if (k < 2) return kStatisticNotComputed;
    thread_local Pooled work;
    work.sizes.clear();
    std::size_t total = 0;
    for (const Sample* s : samples) {
        if (s == nullptr || s->Count() <= 0) return kStatisticNotComputed;
        work.sizes.push_back(s->Count());
        total += static_cast<std::size_t>(s->Count());
    }
    if (total <= 3) return kStatisticNotComputed;
    work.values.resize(total);
    std::size_t at = 0;
    for (std::size_t i = 0; i < k; ++i) {
        const Sample& s = *samples[i];
        for (int r = 0; r < s.Count(); ++r) work.values[at++] = PooledValue{s.OrderedXa(r), static_cast<int>(i)};
    }
    const double a2 = KSampleAndersonDarlingA2(work.values, work.sizes, work.scratch, work.counts);
    const double var = KSampleAndersonDarlingVariance(work.sizes);
    if (!(var > 0)) return kStatisticNotComputed;
    return ComputedOrNot((a2 - static_cast<double>(k) + 1) / std::sqrt(var));
}

void Criterion_HomogeneityK::DeclareParameters() { DeclareSamples(declaredParameters, kAnySamples); }

int Criterion_HomogeneityK::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_HomogeneityK::LimitingLaw(ParametersSet* request) {
    return NewFittedBetaThirdKindLaw(kHomogeneityKRows, static_cast<int>(RequestSamples(*request).size()));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityK);
}  // namespace
