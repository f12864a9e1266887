// Layard's test of equal variances with the kurtosis pooled over all samples:
// N sum R_i / (sum Q_i)^2, Q_i and R_i the sums of the squared and fourth
// powers of the deviations. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityLayardGcap
    : public NamedCriterion<Criterion_HomogeneityLayardGcap, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityLayardGcap"> {
public:
    Criterion_HomogeneityLayardGcap();
    // -1e100 as Layard's test.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityLayardGcap::Criterion_HomogeneityLayardGcap() {
    SetHomogeneityInfo(info, "Критерий Лaйарда Мод. ", "Критерий Лaйарда Мод.", "Критерий Лaйарда Мод. ", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLayardGcap::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityLayardGcap::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLayardGcap::Statistic(ParametersSet* request) {
    return LayardStatistic(*request, true);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLayardGcap);
}  // namespace
