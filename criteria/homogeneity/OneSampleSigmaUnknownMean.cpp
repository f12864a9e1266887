// The chi-square test of a normal sample's standard deviation against
// sigma0, its mean unknown: sum (x - mean)^2 / sigma0^2.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "criteria/homogeneity/OneSampleMeanVariance.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"

namespace {

constexpr char kUnknownMeanText[] = "Критерий s=s0 при неизвестном МО";

}  // namespace

class Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean
    : public NamedCriterion<Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean,
                            Criterion_StatisticDistributionBased, "OneSampleCriterion_sigma_eq_sigma0_unknown_mean"> {
public:
    Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean();
    // sum (x - mean)^2 / sigma0^2; "MeanList" is declared but not read.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Chi-square with n - 1 degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean() {
    SetOneSampleInfo(info, kUnknownMeanText);
    DeclareParameters();
}
void Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::DeclareParameters() {
    // True is needed for sigma0. The shared helper declares MeanList whatever the flag.
    DeclareOneSampleInputs(declaredParameters, true);
}
// The critical region lies at large values, where the sample's spread exceeds what sigma0 allows.
int Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::LimitingLaw(ParametersSet* request) {
    // Estimating the mean from the records costs one degree of freedom. A single record therefore
    // passes 0, and a request without a usable sample passes -1.
    return NewChiSquareLaw(OneSampleTestedSize(*request) - 1, false);
}

double Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::Statistic(ParametersSet* request) {
    int t = 0;
    // Sets t, the index at which sigma0 is then read, so the sample and its sigma0 stay paired.
    const Sample* s = TestedSample(*request, t);
    double sigma0 = 0;
    // The sample is tested before the list is read, and a sigma0 that is zero, negative or NaN
    // ends the computation before it can divide.
    if (s == nullptr || !ReadListEntry(*request, ParamKey::DispersionList, t, sigma0) || !(sigma0 > 0))
        return kStatisticNotComputed;
    // Here ss is a numerator only, so equal records need no special case, unlike in the t test.
    // For records 1, 2, 3 and sigma0 = 2, ss = 2 about the mean 2, and the statistic is 2 / 4 =
    // 0.5 with 2 degrees of freedom.
    return ComputedOrNot(MomentsOf(*s).ss / (sigma0 * sigma0));
}

namespace {
CriterionRegistrar registrar(new Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean);
}  // namespace
