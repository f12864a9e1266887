// Student's t test of a normal sample's mean against m0, its standard
// deviation unknown: sqrt(n) (mean - m0) / s under Student's law.

#include <cmath>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "criteria/homogeneity/OneSampleMeanVariance.h"
#include "distributions/DStudent.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"

namespace {

constexpr char kUnknownDispText[] = "Критерий m=m0 при неизвестной дисперсии";

}  // namespace

// The name string is not the class name: it lacks the Criterion_ prefix, so neither can be derived
// from the other.
class Criterion_OneSampleCriterion_m_eq_m0_unknown_disp
    : public NamedCriterion<Criterion_OneSampleCriterion_m_eq_m0_unknown_disp, Criterion_StatisticDistributionBased,
                            "OneSampleCriterion_m_eq_m0_unknown_disp"> {
public:
    Criterion_OneSampleCriterion_m_eq_m0_unknown_disp();
    // sqrt(n) (mean - m0) / s.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Student's law with n - 1 degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::Criterion_OneSampleCriterion_m_eq_m0_unknown_disp() {
    SetOneSampleInfo(info, kUnknownDispText);
    DeclareParameters();
}
void Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::DeclareParameters() {
    // False leaves DispersionList undeclared: the spread is estimated from the sample itself.
    DeclareOneSampleInputs(declaredParameters, false);
}
// Student's law is symmetric about zero, so the sign of mean - m0 carries no weight and only its
// size decides.
int Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::LimitingLaw(ParametersSet* request) {
    const int n = OneSampleTestedSize(*request);
    // Below two records there are no degrees of freedom, hence no law. This matches Statistic,
    // which refuses the same sizes.
    return n >= 2 ? new DStudent(n - 1, 0) : nullptr;
}

double Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::Statistic(ParametersSet* request) {
    int t = 0;
    const Sample* s = TestedSample(*request, t);
    double m0 = 0;
    if (s == nullptr || !ReadListEntry(*request, ParamKey::MeanList, t, m0)) return kStatisticNotComputed;
    const RecordMoments m = MomentsOf(*s);
    // The size test guards the division by n - 1 below, and the test of ss guards the division by
    // sd: equal records have ss = 0. A NaN sum fails the second test too.
    if (m.n < 2 || !(m.ss > 0)) return kStatisticNotComputed;
    // The divisor n - 1 has to agree with the degrees of freedom that LimitingLaw gives to
    // Student's law.
    const double sd = std::sqrt(m.ss / (m.n - 1));
    // For records 1, 2, 3 and m0 = 1: mean = 2, ss = 2, sd = 1, so the statistic is sqrt(3), about
    // 1.732, judged with 2 degrees of freedom.
    return ComputedOrNot((m.mean - m0) / sd * std::sqrt(m.n));
}

namespace {
CriterionRegistrar registrar(new Criterion_OneSampleCriterion_m_eq_m0_unknown_disp);
}  // namespace
