// Levene's test of equal variances with the sample means as centres: the
// one-way analysis of variance of |x - mean| over k samples; each record
// once. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityLeveneMean
    : public NamedCriterion<Criterion_HomogeneityLeveneMean, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityLeveneMean"> {
public:
    Criterion_HomogeneityLeveneMean();
    // -1e100 for fewer than two samples, an empty one, or deviations that
    // do not vary within the samples.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityLeveneMean::Criterion_HomogeneityLeveneMean() {
    SetHomogeneityInfo(info, "Критерий Левене (со средним)", "Критерий Левене (со средним)", "Критерий Левене (со средним)", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLeveneMean::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityLeveneMean::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLeveneMean::Statistic(ParametersSet* request) {
    return LeveneStatistic(*request, LeveneCentre::Mean);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLeveneMean);
}  // namespace
