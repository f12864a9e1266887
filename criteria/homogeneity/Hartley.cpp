#include "criteria/homogeneity/Hartley.h"

#include <limits>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityHartleycriterion::Criterion_HomogeneityHartleycriterion() {
    SetHomogeneityInfo(info, "Критерий Хартли", "Критерий Хартли", "Критерий Хартли", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityHartleycriterion::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityHartleycriterion::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityHartleycriterion::Statistic(ParametersSet* request) {
    std::vector<RecordMoments>& moments = ThreadMoments();
    if (!ReadMoments(*request, 2, moments)) return kStatisticNotComputed;
    double largest = 0.0, smallest = std::numeric_limits<double>::infinity();
    for (const RecordMoments& m : moments) {
        const double variance = m.ss / (m.n - 1);
        if (variance > largest) largest = variance;
        if (variance < smallest) smallest = variance;
    }
    if (!(smallest > 0)) return kStatisticNotComputed;
    return largest / smallest;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityHartleycriterion);
}  // namespace
