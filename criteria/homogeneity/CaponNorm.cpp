// Capon's statistic standardised, (H - m) / sqrt(V) with
// V = m n / (N - 1) (sum_r t(r, N)^2 / N - 1): H centres on m, the mean of the
// exact scores, not on the sum of the rounded ones.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/CaponTable.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "distributions/D9Normal.h"

class Criterion_HomogeneityCaponNorm
    : public NamedCriterion<Criterion_HomogeneityCaponNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityCaponNorm"> {
public:
    Criterion_HomogeneityCaponNorm();
    // -1e100 for fewer than two samples, an empty one, N outside 6 .. 20,
    // or V not positive.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityCaponNorm::Criterion_HomogeneityCaponNorm() {
    SetNormalisedInfo(info, "Критерий Кейпена", kCategoryScale);
    DeclareParameters();
}

void Criterion_HomogeneityCaponNorm::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityCaponNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityCaponNorm::Statistic(ParametersSet* request) {
    return CaponStatistic(*request, true);
}

Distribution* Criterion_HomogeneityCaponNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityCaponNorm);
}  // namespace
