// Wilcoxon's signed-rank statistic W+ of paired records: the sum of the
// ranks of |x_i - y_i| over the positive differences. Zero differences are
// dropped and tied |d| share their mid-rank.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityWilcoxonRange
    : public NamedCriterion<Criterion_HomogeneityWilcoxonRange, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityWilcoxonRange"> {
public:
    Criterion_HomogeneityWilcoxonRange();
    // -1e100 when the two samples differ in size or are empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The normal law of W+ with its null mean n (n + 1) / 4 and its variance
    // corrected for ties, n the number of non-zero differences, when both
    // samples have at least 20 records; none below or when the sizes differ.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityWilcoxonRange::Criterion_HomogeneityWilcoxonRange() {
    SetHomogeneityInfo(info, " Ранговый знаковый критерий Уилкоксона ", " Ранговый знаковый критерий Уилкоксона ", " Ранговый знаковый критерий Уилкоксона ", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityWilcoxonRange::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityWilcoxonRange::CriticalRegionKind() const { return kAbsoluteTail; }

double Criterion_HomogeneityWilcoxonRange::Statistic(ParametersSet* request) {
    SignedRanks w;
    if (!SignedRanksOfFirstTwo(*request, w)) return kStatisticNotComputed;
    return w.wPlus;
}

Distribution* Criterion_HomogeneityWilcoxonRange::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    if (samples[0]->Count() < 20 || samples[1]->Count() < 20) return nullptr;
    SignedRanks w;
    if (!SignedRanksOfFirstTwo(*request, w)) return nullptr;
    return NewNormalLawOf(w.mean, std::sqrt(w.variance));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityWilcoxonRange);
}  // namespace
