// The modified Z-variance test: Overall and Woodward's Z_i with the
// coefficient c_i = 2 B_i^E_i, B_i = (0.2 / n_i + 2.9) / K and
// E_i = 1.6 (n_i - 1.8 K + 14.7) / n_i, K the mean of the samples' kurtoses
// sum u^4 / (n_i - 2).

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityZvarianceModif
    : public NamedCriterion<Criterion_HomogeneityZvarianceModif, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityZvarianceModif"> {
public:
    Criterion_HomogeneityZvarianceModif();
    // -1e100 for fewer than two samples, one of fewer than three records or
    // without spread, or no degrees of freedom left.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, chi-square with k - 1 degrees of freedom over k - 1.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityZvarianceModif::Criterion_HomogeneityZvarianceModif() {
    SetHomogeneityInfo(info, "Z-критерий (модифицированный)", "Z-критерий (модифицированный)", "Z-критерий (модифицированный)", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityZvarianceModif::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityZvarianceModif::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityZvarianceModif::Statistic(ParametersSet* request) {
    return ZVarianceStatistic(*request, true);
}

Distribution* Criterion_HomogeneityZvarianceModif::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    return NewChiSquareOverDfLaw(static_cast<double>(RequestSamples(*request).size()));
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityZvarianceModif);
}  // namespace
