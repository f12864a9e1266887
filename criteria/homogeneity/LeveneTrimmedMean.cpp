// Levene's test of equal variances with trimmed means as centres: "TrimmedMean"
// is the number t of sorted values cut from each end of every sample (its
// whole part bounds the values summed, t itself the divisor n - 2t). Decided
// by its tables of percentage points.

#include "core/Exceptions.h"
#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

class Criterion_HomogeneityLeveneTrimmedMean
    : public NamedCriterion<Criterion_HomogeneityLeveneTrimmedMean, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityLeveneTrimmedMean"> {
public:
    Criterion_HomogeneityLeveneTrimmedMean();
    // -1e100 as Levene's test with the mean, and unless 0 <= t and 2t < n
    // for every sample (t comes from requests and peers).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityLeveneTrimmedMean::Criterion_HomogeneityLeveneTrimmedMean() {
    SetHomogeneityInfo(info, "Критерий Левене (с усеченным средним)", "Критерий Левене (с усеченным средним)", "Критерий Левене (с усеч. средним)", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLeveneTrimmedMean::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
    declaredParameters.Set(NewParameterDouble(ParamKey::TrimmedMean, 1.0));
}

int Criterion_HomogeneityLeveneTrimmedMean::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLeveneTrimmedMean::Statistic(ParametersSet* request) {
    Parameter* trim = request->Get(ParamKey::TrimmedMean);
    if (trim == nullptr) return kStatisticNotComputed;
    double t = 0;
    try {
        t = trim->GetDouble();
    } catch (const IllegalOperationException&) {
        return kStatisticNotComputed;
    }
    return LeveneStatistic(*request, LeveneCentre::TrimmedMean, t);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLeveneTrimmedMean);
}  // namespace
