// Link's range ratio of two samples: the range of the first over the range of
// the second, by their ascending orders. Decided by its tables of percentage
// points.

#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityRatioScale
    : public NamedCriterion<Criterion_HomogeneityRatioScale, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityRatioScale"> {
public:
    Criterion_HomogeneityRatioScale();
    // -1e100 for fewer than two samples, one of fewer than two records, or a
    // second range of 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityRatioScale::Criterion_HomogeneityRatioScale() {
    SetHomogeneityInfo(info, "Критерий отношения размахов Линка", "Критерий отношения размахов Линка", "Критерий отношения размахов Линка", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityRatioScale::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
    DeclareLaws(declaredParameters, 2);
}

int Criterion_HomogeneityRatioScale::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityRatioScale::Statistic(ParametersSet* request) {
    if (FirstSampleLarger(*request)) return kStatisticNotComputed;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2) return kStatisticNotComputed;
    double first = 0, second = 0;
    if (!OrderedRange(samples[0], first) || !OrderedRange(samples[1], second) || !(second > 0))
        return kStatisticNotComputed;
    return first / second;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityRatioScale);
}  // namespace
