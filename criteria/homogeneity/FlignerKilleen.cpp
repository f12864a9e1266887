// The Fligner-Killeen test of scale for k samples: the absolute deviations of
// every sample from its median ranked jointly (tied deviations share their
// mid-rank, as in the published test), the scores
// a = Phi^-1((1 + R / (N + 1)) / 2), and FK = sum n_i (mean_i(a) - mean(a))^2 /
// var(a). Decided by its tables of percentage points.

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MedianOfSorted.h"
#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityFlignerKilleen
    : public NamedCriterion<Criterion_HomogeneityFlignerKilleen, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityFlignerKilleen"> {
public:
    Criterion_HomogeneityFlignerKilleen();
    // -1e100 for no samples, an empty one, or scores that do not vary
    // (fewer than two observations in all, for instance).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

namespace {

struct Deviation {
    double d;
    int sample;
    double score;
};

}  // namespace

Criterion_HomogeneityFlignerKilleen::Criterion_HomogeneityFlignerKilleen() {
    SetHomogeneityInfo(info, "Критерий Флигнера-Киллина", "Критерий Флигнера-Киллина", "Критерий Флигнера-Киллина", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityFlignerKilleen::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityFlignerKilleen::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityFlignerKilleen::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.empty()) return kStatisticNotComputed;
    thread_local std::vector<Deviation> deviations;
    thread_local std::vector<double> sorted, sums;
    deviations.clear();
    for (std::size_t j = 0; j < samples.size(); ++j) {
        if (samples[j] == nullptr || samples[j]->Count() <= 0) return kStatisticNotComputed;
        ReadOrderedValues(*samples[j], sorted);
        const double median = MedianOfSorted(sorted.data(), sorted.size());
        for (double x : sorted) deviations.push_back(Deviation{std::fabs(x - median), static_cast<int>(j), 0});
    }
    std::sort(deviations.begin(), deviations.end(), [](const Deviation& a, const Deviation& b) { return a.d < b.d; });
    const int total = static_cast<int>(deviations.size());
    thread_local NormalScores scores = NormalScores::FlignerKilleen();
    sums.assign(samples.size(), 0.0);
    double grand = 0;
    for (std::size_t first = 0; first < deviations.size();) {
        std::size_t last = first;
        while (last + 1 < deviations.size() && deviations[last + 1].d == deviations[first].d) ++last;
        const double score = scores.At((static_cast<double>(first) + static_cast<double>(last)) / 2 + 1, total);
        for (std::size_t r = first; r <= last; ++r) {
            deviations[r].score = score;
            sums[static_cast<std::size_t>(deviations[r].sample)] += score;
            grand += score;
        }
        first = last + 1;
    }
    grand /= total;
    double spread = 0;
    for (const Deviation& d : deviations) spread += (d.score - grand) * (d.score - grand);
    if (total < 2 || !(spread > 0)) return kStatisticNotComputed;
    double between = 0;
    for (std::size_t j = 0; j < samples.size(); ++j) {
        const double n = samples[j]->Count();
        between += n * (sums[j] / n - grand) * (sums[j] / n - grand);
    }
    return between / (spread / (total - 1));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityFlignerKilleen);
}  // namespace
