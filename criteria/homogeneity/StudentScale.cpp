#include "criteria/homogeneity/StudentScale.h"

#include <cmath>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"
#include "samples/Sample.h"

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
