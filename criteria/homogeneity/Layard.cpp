// Layard's test of equal variances with the kurtosis estimated as the
// size-weighted mean of the samples' kurtoses: the spread of ln s_i^2 about
// their mean weighted by n_i - 1, over kurtosis - 1. Decided by its tables
// of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityLayard
    : public NamedCriterion<Criterion_HomogeneityLayard, Criterion_QuantilesTableBased, "Criterion_HomogeneityLayard"> {
public:
    Criterion_HomogeneityLayard();
    // -1e100 for no samples, one of fewer than two records or without
    // spread, or a kurtosis of 1 (every sample two records).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityLayard::Criterion_HomogeneityLayard() {
    SetHomogeneityInfo(info, "Критерий Лaйарда ", "Критерий Лaйарда ", "Критерий Лaйарда ", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLayard::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityLayard::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLayard::Statistic(ParametersSet* request) {
    return LayardStatistic(*request, false);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLayard);
}  // namespace
