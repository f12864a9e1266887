// Hartley's test of equal variances: the largest sample variance over the
// smallest; each record once. Decided by its tables of percentage points.

#include <limits>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityHartleycriterion
    : public NamedCriterion<Criterion_HomogeneityHartleycriterion, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityHartleycriterion"> {
public:
    Criterion_HomogeneityHartleycriterion();
    // -1e100 for no samples, one of fewer than two records, or a sample
    // without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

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
