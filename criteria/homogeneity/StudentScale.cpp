// Newman's studentised range: the range of the first sample (by its ascending
// order) over the standard deviation of the second. Decided by its tables of
// percentage points.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityStudentScale
    : public NamedCriterion<Criterion_HomogeneityStudentScale, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityStudentScale"> {
public:
    Criterion_HomogeneityStudentScale();
    // -1e100 for fewer than two samples, one of fewer than two records, or a
    // second sample without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityStudentScale::Criterion_HomogeneityStudentScale() {
    SetHomogeneityInfo(info, "Критерий 'стьюдентизированного' размаха Ньюмана", "Критерий 'стьюдентизированного' размаха Ньюмана", "Критерий 'стьюдент.' размаха Ньюмана", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityStudentScale::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
    DeclareLaws(declaredParameters, 2);
}

int Criterion_HomogeneityStudentScale::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityStudentScale::Statistic(ParametersSet* request) {
    if (FirstSampleLarger(*request)) return kStatisticNotComputed;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2) return kStatisticNotComputed;
    double range = 0;
    if (!OrderedRange(samples[0], range) || samples[1] == nullptr || samples[1]->Count() < 2)
        return kStatisticNotComputed;
    const RecordMoments m = MomentsOf(*samples[1]);
    if (!(m.ss > 0)) return kStatisticNotComputed;
    return range / std::sqrt(m.ss / (m.n - 1));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityStudentScale);
}  // namespace
