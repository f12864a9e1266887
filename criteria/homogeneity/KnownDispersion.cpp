// Two means compared with known standard deviations sigma_1, sigma_2:
// (mean_1 - mean_2 - mu_1 + mu_2) / sqrt(sigma_1^2 / n_1 + sigma_2^2 / n_2),
// mu from "MeanList" and sigma from "DispersionList", each record once.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "distributions/D9Normal.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

class Criterion_HomogeneityKnownDispersion
    : public NamedCriterion<Criterion_HomogeneityKnownDispersion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityKnownDispersion"> {
public:
    Criterion_HomogeneityKnownDispersion();
    // -1e100 for an empty or missing sample, lists shorter than two entries
    // (logged) or deviations that leave no positive variance.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law when every law of "DistributionsList" is normal.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityKnownDispersion::Criterion_HomogeneityKnownDispersion() {
    SetHomogeneityInfo(info, "Критерий сравнения средних при известных дисперсиях", "Критерий сравнения средних при известных дисперсиях", "При известных дисперсиях", kCategoryMeans, 0);
    DeclareParameters();
}

void Criterion_HomogeneityKnownDispersion::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
    declaredParameters.Set(NewParameterInt(ParamKey::DispersionList, 2));
    declaredParameters.Set(NewParameterInt(ParamKey::MeanList, 2));
    DeclareLaws(declaredParameters, 2);
}

int Criterion_HomogeneityKnownDispersion::CriticalRegionKind() const { return kAbsoluteTail; }

double Criterion_HomogeneityKnownDispersion::Statistic(ParametersSet* request) {
    MeansPair p;
    if (!ReadMeansPair(*request, p)) return kStatisticNotComputed;
    const RecordMoments &a = p.a, &b = p.b;
    double s1 = 0, s2 = 0;
    if (!ReadListEntry(*request, ParamKey::DispersionList, 0, s1) ||
        !ReadListEntry(*request, ParamKey::DispersionList, 1, s2))
        return kStatisticNotComputed;
    const double v = s1 * s1 / a.n + s2 * s2 / b.n;
    if (!(v > 0)) return kStatisticNotComputed;
    return p.Standardised(v);
}

Distribution* Criterion_HomogeneityKnownDispersion::LimitingLaw(ParametersSet* request) {
    return HomogeneityLawsNormal(*request) ? new D9 : nullptr;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityKnownDispersion);
}  // namespace
