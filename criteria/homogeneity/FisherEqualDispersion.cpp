// Fisher's F of one-way analysis of variance over k samples:
// (B / (k - 1)) / (W / (N - k)), B the spread of the sample means about the
// grand mean, W the spread within the samples; each record once.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "criteria/homogeneity/ScaleStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityFisherEqualDispersion
    : public NamedCriterion<Criterion_HomogeneityFisherEqualDispersion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityFisherEqualDispersion"> {
public:
    Criterion_HomogeneityFisherEqualDispersion();
    // -1e100 for fewer than two samples, an empty one, no more records than
    // samples, or W = 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Fisher's F with k - 1 and N - k degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityFisherEqualDispersion::Criterion_HomogeneityFisherEqualDispersion() {
    SetHomogeneityInfo(info, "F-критерий Фишера (при примерно равных дисперсиях)", "F-критерий Фишера (при примерно равных дисперсиях)", "Критерий Фишера", kCategoryMeans, 0);
    DeclareParameters();
}

void Criterion_HomogeneityFisherEqualDispersion::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityFisherEqualDispersion::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityFisherEqualDispersion::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    const std::size_t k = samples.size();
    if (k < 2) return kStatisticNotComputed;
    double total = 0, sum = 0, within = 0;
    for (const Sample* s : samples) {
        if (s == nullptr || s->Count() <= 0) return kStatisticNotComputed;
        const RecordMoments m = MomentsOf(*s);
        total += m.n;
        sum += m.mean * m.n;
        within += m.ss;
    }
    const double grand = sum / total;
    double between = 0;
    for (const Sample* s : samples) {
        const RecordMoments m = MomentsOf(*s);
        between += m.n * (m.mean - grand) * (m.mean - grand);
    }
    const double kk = static_cast<double>(k);
    if (total <= kk || !(within > 0)) return kStatisticNotComputed;
    return (between / (kk - 1)) / (within / (total - kk));
}

Distribution* Criterion_HomogeneityFisherEqualDispersion::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    double total = 0;
    for (const Sample* s : samples)
        if (s != nullptr) total += s->Count();
    const double nu1 = static_cast<double>(samples.size()) - 1, nu2 = total - static_cast<double>(samples.size());
    return NewFisherLaw(nu1, nu2);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityFisherEqualDispersion);
}  // namespace
