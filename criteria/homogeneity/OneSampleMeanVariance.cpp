#include "criteria/homogeneity/OneSampleMeanVariance.h"

#include <cmath>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "distributions/D9.h"
#include "distributions/DStudent.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

namespace {

constexpr char kKnownDispText[] = "Критерий m=m0 при известной дисперсии (нормализованный)";
constexpr char kUnknownDispText[] = "Критерий m=m0 при неизвестной дисперсии";
constexpr char kKnownMeanText[] = "Критерий s=s0 при известном МО";
constexpr char kUnknownMeanText[] = "Критерий s=s0 при неизвестном МО";

// The flag nothing reads for these four.
constexpr int kNoNonparametricFlag = 0;

void SetInfo(CriterionInfo& info, const char* text) {
    SetHomogeneityInfo(info, text, text, text, kCategoryMeanAndVariance, kNoNonparametricFlag);
}

void Declare(ParametersSet& declared, bool dispersion) {
    DeclareSamples(declared, 1);
    declared.Set(NewParameterInt(ParamKey::MeanList, 1));
    if (dispersion) declared.Set(NewParameterInt(ParamKey::DispersionList, 1));
}

// The tested sample's size, or 0 when the request names no usable sample.
int TestedSize(const ParametersSet& request) {
    int index = 0;
    const Sample* s = TestedSample(request, index);
    return s != nullptr ? s->Count() : 0;
}

}  // namespace

// ---- mean, standard deviation known ----

Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal() {
    SetInfo(info, kKnownDispText);
    DeclareParameters();
}
std::string Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::GetName() const {
    return "Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal";
}
CriterionBase* Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::Clone() const {
    return new Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal;
}
void Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::DeclareParameters() { Declare(declaredParameters, true); }
int Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::CriticalRegionKind() const { return kAbsoluteTail; }
Distribution* Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::LimitingLaw(ParametersSet*) { return new D9; }

double Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal::Statistic(ParametersSet* request) {
    int t = 0;
    const Sample* s = TestedSample(*request, t);
    double m0 = 0, sigma0 = 0;
    if (s == nullptr || !ReadListEntry(*request, ParamKey::MeanList, t, m0) ||
        !ReadListEntry(*request, ParamKey::DispersionList, t, sigma0) || !(sigma0 > 0))
        return kStatisticNotComputed;
    const RecordMoments m = MomentsOf(*s);
    return ComputedOrNot(std::sqrt(m.n) * (m.mean - m0) / sigma0);
}

// ---- mean, standard deviation unknown ----

Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::Criterion_OneSampleCriterion_m_eq_m0_unknown_disp() {
    SetInfo(info, kUnknownDispText);
    DeclareParameters();
}
std::string Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::GetName() const {
    return "OneSampleCriterion_m_eq_m0_unknown_disp";
}
CriterionBase* Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::Clone() const {
    return new Criterion_OneSampleCriterion_m_eq_m0_unknown_disp;
}
void Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::DeclareParameters() { Declare(declaredParameters, false); }
int Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::LimitingLaw(ParametersSet* request) {
    const int n = TestedSize(*request);
    return n >= 2 ? new DStudent(n - 1, 0) : nullptr;
}

double Criterion_OneSampleCriterion_m_eq_m0_unknown_disp::Statistic(ParametersSet* request) {
    int t = 0;
    const Sample* s = TestedSample(*request, t);
    double m0 = 0;
    if (s == nullptr || !ReadListEntry(*request, ParamKey::MeanList, t, m0)) return kStatisticNotComputed;
    const RecordMoments m = MomentsOf(*s);
    if (m.n < 2 || !(m.ss > 0)) return kStatisticNotComputed;
    const double sd = std::sqrt(m.ss / (m.n - 1));
    return ComputedOrNot((m.mean - m0) / sd * std::sqrt(m.n));
}

// ---- standard deviation, mean known ----

Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean() {
    SetInfo(info, kKnownMeanText);
    DeclareParameters();
}
std::string Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::GetName() const {
    return "OneSampleCriterion_sigma_eq_sigma0_known_mean";
}
CriterionBase* Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::Clone() const {
    return new Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean;
}
void Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::DeclareParameters() { Declare(declaredParameters, true); }
int Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::LimitingLaw(ParametersSet* request) {
    return NewChiSquareLaw(TestedSize(*request), false);
}

double Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean::Statistic(ParametersSet* request) {
    int t = 0;
    const Sample* s = TestedSample(*request, t);
    double m0 = 0, sigma0 = 0;
    if (s == nullptr || !ReadListEntry(*request, ParamKey::MeanList, t, m0) ||
        !ReadListEntry(*request, ParamKey::DispersionList, t, sigma0) || !(sigma0 > 0))
        return kStatisticNotComputed;
    double sum = 0;
    for (int i = 0; i < s->Count(); ++i) {
        const double d = s->xa(i) - m0;
        sum += d * d;
    }
    return ComputedOrNot(sum / (sigma0 * sigma0));
}

// ---- standard deviation, mean unknown ----

Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean() {
    SetInfo(info, kUnknownMeanText);
    DeclareParameters();
}
std::string Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::GetName() const {
    return "OneSampleCriterion_sigma_eq_sigma0_unknown_mean";
}
CriterionBase* Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::Clone() const {
    return new Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean;
}
void Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::DeclareParameters() {
    Declare(declaredParameters, true);
}
int Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::LimitingLaw(ParametersSet* request) {
    return NewChiSquareLaw(TestedSize(*request) - 1, false);
}

double Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean::Statistic(ParametersSet* request) {
    int t = 0;
    const Sample* s = TestedSample(*request, t);
    double sigma0 = 0;
    if (s == nullptr || !ReadListEntry(*request, ParamKey::DispersionList, t, sigma0) || !(sigma0 > 0))
        return kStatisticNotComputed;
    return ComputedOrNot(MomentsOf(*s).ss / (sigma0 * sigma0));
}

namespace {
// One initialisation registers the four, in this order.
struct OneSampleRegistrars {
    OneSampleRegistrars() {
        static CriterionRegistrar knownDisp(new Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal);
        static CriterionRegistrar unknownDisp(new Criterion_OneSampleCriterion_m_eq_m0_unknown_disp);
        static CriterionRegistrar knownMean(new Criterion_OneSampleCriterion_sigma_eq_sigma0_known_mean);
        static CriterionRegistrar unknownMean(new Criterion_OneSampleCriterion_sigma_eq_sigma0_unknown_mean);
    }
} oneSampleRegistrars;
}  // namespace
