// O'Brien's test of equal variances: every record becomes
// ((n - 1.5) n (x - mean)^2 - 0.5 s^2 (n - 1)) / ((n - 1)(n - 2)), whose
// sample mean is s^2, and Fisher's F of the one-way analysis of variance of
// these values is the statistic; each record once.

#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityOBrien
    : public NamedCriterion<Criterion_HomogeneityOBrien, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityOBrien"> {
public:
    Criterion_HomogeneityOBrien();
    // -1e100 for fewer than two samples, one of fewer than three records,
    // or transformed values that do not vary within the samples.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Fisher's F with k - 1 and N - k degrees of freedom
    // (N counting records).
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityOBrien::Criterion_HomogeneityOBrien() {
    SetHomogeneityInfo(info, "Критерий О'Брайена", "Критерий О'Брайена", "Критерий О'Брайена", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityOBrien::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityOBrien::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityOBrien::Statistic(ParametersSet* request) {
    GroupedValues& groups = ThreadGroups();
    groups.Clear();
    for (const Sample* s : RequestSamples(*request)) {
        if (s == nullptr || s->Count() < 3) return kStatisticNotComputed;
        const RecordMoments m = MomentsOf(*s);
        const double n = m.n, variance = m.ss / (n - 1);
        for (int i = 0; i < s->Count(); ++i) {
            const double d = s->xa(i) - m.mean;
            groups.values.push_back(((n - 1.5) * n * d * d - 0.5 * variance * (n - 1)) / ((n - 1) * (n - 2)));
        }
        groups.EndGroup();
    }
    return OneWayAnovaF(groups);
}

Distribution* Criterion_HomogeneityOBrien::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    double total = 0;
    for (const Sample* s : samples)
        if (s != nullptr) total += s->Count();
    const double k = static_cast<double>(samples.size());
    return NewFisherLaw(k - 1, total - k);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityOBrien);
}  // namespace
