// Welch's comparison of two means with unknown, unequal variances:
// (mean_1 - mean_2 - mu_1 + mu_2) / sqrt(s_1^2 / n_1 + s_2^2 / n_2), each
// record once.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "distributions/DStudent.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

class Criterion_HomogeneityUnknownDifferentDispersion
    : public NamedCriterion<Criterion_HomogeneityUnknownDifferentDispersion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityUnknownDifferentDispersion"> {
public:
    Criterion_HomogeneityUnknownDifferentDispersion();
    // -1e100 for a sample with fewer than two records, a "MeanList" shorter
    // than two entries (logged), or both variances 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Student's law with Welch and Satterthwaite's degrees
    // of freedom from the same record variances and counts as the statistic;
    // not rounded.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityUnknownDifferentDispersion::Criterion_HomogeneityUnknownDifferentDispersion() {
    SetHomogeneityInfo(info, "Критерий сравнения средних при неизвестных и неравных дисперсиях", "Критерий сравнения средних при неизвестных и неравных дисперсиях", "При неизв. и неравных дисперсиях", kCategoryMeans, 0);
    DeclareParameters();
}

void Criterion_HomogeneityUnknownDifferentDispersion::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
    declaredParameters.Set(NewParameterInt(ParamKey::MeanList, 2));
    DeclareLaws(declaredParameters, 2);
}

int Criterion_HomogeneityUnknownDifferentDispersion::CriticalRegionKind() const { return kAbsoluteTail; }

double Criterion_HomogeneityUnknownDifferentDispersion::Statistic(ParametersSet* request) {
    MeansPair p;
    if (!ReadMeansPair(*request, p)) return kStatisticNotComputed;
    const RecordMoments &a = p.a, &b = p.b;
    if (a.n < 2 || b.n < 2) return kStatisticNotComputed;
    const double v = a.ss / (a.n - 1) / a.n + b.ss / (b.n - 1) / b.n;
    if (!(v > 0)) return kStatisticNotComputed;
    return p.Standardised(v);
}

Distribution* Criterion_HomogeneityUnknownDifferentDispersion::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    const double n1 = samples[0]->Count(), n2 = samples[1]->Count();
    if (n1 < 2 || n2 < 2) return nullptr;
    const double a1 = MomentsOf(*samples[0]).ss / (n1 - 1) / n1;
    const double a2 = MomentsOf(*samples[1]).ss / (n2 - 1) / n2;
    const double nu = (a1 + a2) * (a1 + a2) / (a1 * a1 / (n1 - 1) + a2 * a2 / (n2 - 1));
    if (!(nu > 0) || !std::isfinite(nu)) return nullptr;
    return new DStudent(nu, 1);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityUnknownDifferentDispersion);
}  // namespace
