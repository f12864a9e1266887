#include "criteria/homogeneity/Cochran.h"

#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityCochran::Criterion_HomogeneityCochran() {
    SetHomogeneityInfo(info, "Критерий Кокрена", "Критерий Кокрена", "Критерий Кокрена", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityCochran::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityCochran::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityCochran::Statistic(ParametersSet* request) {
    std::vector<RecordMoments>& moments = ThreadMoments();
    if (!ReadMoments(*request, 2, moments)) return kStatisticNotComputed;
    double largest = -1.0, sum = 0;
    for (const RecordMoments& m : moments) {
        const double variance = m.ss / (m.n - 1);
        sum += variance;
        if (variance > largest) largest = variance;
    }
    if (!(sum > 0)) return kStatisticNotComputed;
    return largest / sum;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityCochran);
}  // namespace
