// The chi-square test of a normal sample's standard deviation against
// sigma0, its mean m0 known: sum (x - m0)^2 / sigma0^2.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "criteria/homogeneity/OneSampleMeanVariance.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"

namespace {

constexpr char kKnownMeanText[] = "Критерий s=s0 при известном МО";

}  // namespace

class Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean
    : public NamedCriterion<Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean,
                            Criterion_StatisticDistributionBased, "OneSampleCriterion_sigma_eq_sigma0_known_mean"> {
public:
    Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean();
    // sum (x - m0)^2 / sigma0^2.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Chi-square with n degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

// The constructor's call to DeclareParameters resolves to this class's version, so the inputs are
// declared before registration.
Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean() {
    SetOneSampleInfo(info, kKnownMeanText);
    DeclareParameters();
}
void Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::DeclareParameters() {
    // Both lists are needed: m0 centres the deviations and sigma0 scales them.
    DeclareOneSampleInputs(declaredParameters, true);
}
// Only large values are critical. Since deviations are taken from m0, a sample centred away from
// m0 raises the statistic just as a wider spread does.
int Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::LimitingLaw(ParametersSet* request) {
    // No degree of freedom is lost, because m0 is given and not estimated from the records.
    // Without a usable sample the size passed on is 0.
    return NewChiSquareLaw(OneSampleTestedSize(*request), false);
}

double Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::Statistic(ParametersSet* request) {
    int t = 0;
    const Sample* s = TestedSample(*request, t);
    double m0 = 0, sigma0 = 0;
    // Evaluation stops at the first failure, so the lists are read only once t belongs to a found
    // sample. The last test also rejects a NaN sigma0, and keeps the division below away from
    // zero.
    if (s == nullptr || !ReadListEntry(*request, ParamKey::MeanList, t, m0) ||
        !ReadListEntry(*request, ParamKey::DispersionList, t, sigma0) || !(sigma0 > 0))
        return kStatisticNotComputed;
    double sum = 0;
    // The sum is taken here and not from MomentsOf, whose ss is measured about the sample's own
    // mean. For records 1, 2, 3 with m0 = 1 and sigma0 = 2 it is 0 + 1 + 4 = 5, and the statistic
    // is 5 / 4 = 1.25. A single record is enough, since nothing is divided by n - 1.
    for (int i = 0; i < s->Count(); ++i) {
        const double d = s->xa(i) - m0;
        sum += d * d;
    }
    return ComputedOrNot(sum / (sigma0 * sigma0));
}

namespace {
CriterionRegistrar registrar(new Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean);
}  // namespace
