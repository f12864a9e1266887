// Cochran's test of equal variances: the largest sample variance over the sum
// of the k variances; each record once. Decided by its tables of percentage
// points.

#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityCochran
    : public NamedCriterion<Criterion_HomogeneityCochran, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityCochran"> {
public:
    Criterion_HomogeneityCochran();
    // -1e100 for no samples, one of fewer than two records, or no spread in
    // any sample.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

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
