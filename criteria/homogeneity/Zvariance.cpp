// The Overall-Woodward Z-variance test: Z_i = sqrt((n_i - 1) c_i s_i^2 / MSE)
// - sqrt((n_i - 1) c_i - c_i / 2) with c_i = 1 / n_i + 2 and MSE the pooled
// variance; the statistic is sum Z_i^2 / (k - 1).

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityZvariance
    : public NamedCriterion<Criterion_HomogeneityZvariance, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityZvariance"> {
public:
    Criterion_HomogeneityZvariance();
    // -1e100 for fewer than two samples, one of fewer than two records, no
    // degrees of freedom left, or no spread at all.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, chi-square with k - 1 degrees of freedom over k - 1.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityZvariance::Criterion_HomogeneityZvariance() {
    SetHomogeneityInfo(info, "Z-критерий Оверолла–Вудворда", "Z-критерий Оверолла–Вудворда", "Z-критерий Оверолла–Вудворда", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityZvariance::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityZvariance::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityZvariance::Statistic(ParametersSet* request) {
    return ZVarianceStatistic(*request, false);
}

Distribution* Criterion_HomogeneityZvariance::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    return NewChiSquareOverDfLaw(static_cast<double>(RequestSamples(*request).size()));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityZvariance);
}  // namespace
