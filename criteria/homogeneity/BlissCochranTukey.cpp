// The Bliss-Cochran-Tukey test of equal variances: the largest sample range
// over the sum of the ranges, each range the sample's upper bound less its
// lower bound as its header keeps them. Decided by its tables of percentage
// points.

#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityBlissCochranTukey
    : public NamedCriterion<Criterion_HomogeneityBlissCochranTukey, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityBlissCochranTukey"> {
public:
    Criterion_HomogeneityBlissCochranTukey();
    // -1e100 for no samples, one of fewer than two records or with an
    // infinite bound, or all ranges 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityBlissCochranTukey::Criterion_HomogeneityBlissCochranTukey() {
    SetHomogeneityInfo(info, "Критерий Блисса-Кокрена-Тьюки", "Критерий Блисса-Кокрена-Тьюки", "Критерий Блисса-Кокрена-Тьюки", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityBlissCochranTukey::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityBlissCochranTukey::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityBlissCochranTukey::Statistic(ParametersSet* request) {
    double largest = -1.0, sum = 0;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.empty()) return kStatisticNotComputed;
    for (const Sample* s : samples) {
        double range = 0;
        if (!HeaderRange(s, range)) return kStatisticNotComputed;
        sum += range;
        if (range > largest) largest = range;
    }
    if (!(sum > 0)) return kStatisticNotComputed;
    return largest / sum;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityBlissCochranTukey);
}  // namespace
