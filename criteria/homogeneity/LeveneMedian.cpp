// Levene's test of equal variances with the sample medians as centres
// (Brown and Forsythe's form): the one-way analysis of variance of
// |x - median| over k samples; each record once. Decided by its tables of
// percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityLeveneMedian
    : public NamedCriterion<Criterion_HomogeneityLeveneMedian, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityLeveneMedian"> {
public:
    Criterion_HomogeneityLeveneMedian();
    // -1e100 as Levene's test with the mean.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityLeveneMedian::Criterion_HomogeneityLeveneMedian() {
    SetHomogeneityInfo(info, "Критерий Левене (с медианой)", "Критерий Левене (с медианой)", "Критерий Левене (с медианой)", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLeveneMedian::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityLeveneMedian::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLeveneMedian::Statistic(ParametersSet* request) {
    return LeveneStatistic(*request, LeveneCentre::Median);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLeveneMedian);
}  // namespace
