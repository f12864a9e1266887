// The z test of a normal sample's mean against m0, its standard deviation
// sigma0 known: sqrt(n) (mean - m0) / sigma0 under the standard normal law.

#include <cmath>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "criteria/homogeneity/OneSampleMeanVariance.h"
#include "distributions/D9Normal.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"

namespace {

constexpr char kKnownDispText[] = "Критерий m=m0 при известной дисперсии (нормализованный)";

}  // namespace

class Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal
    : public NamedCriterion<Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal,
                            Criterion_StatisticDistributionBased,
                            "Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal"> {
public:
    Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal();
    // sqrt(n) (mean - m0) / sigma0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

// DeclareParameters is virtual, but a call from the constructor reaches this class's own version,
// so declaredParameters is filled before the object is handed to the registrar.
Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal() {
    SetOneSampleInfo(info, kKnownDispText);
    DeclareParameters();
}
void Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::DeclareParameters() {
    // True adds DispersionList to the declared inputs, because Statistic takes sigma0 from it.
    DeclareOneSampleInputs(declaredParameters, true);
}
int Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::CriticalRegionKind() const { return kAbsoluteTail; }
// The request is ignored because sigma0 is given, not estimated: the law does not depend on the
// sample size.
Distribution* Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::LimitingLaw(ParametersSet*) { return new D9; }

double Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::Statistic(ParametersSet* request) {
    // TestedSample sets t, and both list reads below use it, so it has to run first.
    int t = 0;
    const Sample* s = TestedSample(*request, t);
    double m0 = 0, sigma0 = 0;
    // The null test comes first so that neither list is read without a tested sample. Writing
    // !(sigma0 > 0) turns away NaN as well as zero and negatives.
    if (s == nullptr || !ReadListEntry(*request, ParamKey::MeanList, t, m0) ||
        !ReadListEntry(*request, ParamKey::DispersionList, t, sigma0) || !(sigma0 > 0))
        return kStatisticNotComputed;
    const RecordMoments m = MomentsOf(*s);
    // The DispersionList entry divides unsquared, so it is a standard deviation and not a
    // variance. With n = 25, mean = 10.4, m0 = 10 and sigma0 = 2 the result is 5 * 0.4 / 2 = 1.
    return ComputedOrNot(std::sqrt(m.n) * (m.mean - m0) / sigma0);
}

namespace {
CriterionRegistrar registrar(new Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal);
}  // namespace
