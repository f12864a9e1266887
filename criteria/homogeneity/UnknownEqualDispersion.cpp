// Student's t of two means with unknown equal variances, against the
// difference mu_1 - mu_2 of "MeanList", each record once.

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

class Criterion_HomogeneityUnknownEqualDispersion
    : public NamedCriterion<Criterion_HomogeneityUnknownEqualDispersion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityUnknownEqualDispersion"> {
public:
    Criterion_HomogeneityUnknownEqualDispersion();
    // -1e100 for an empty or missing sample, a "MeanList" shorter than two
    // entries (logged), two records in all, or a pooled variance of 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Student's law with n_1 + n_2 - 2 degrees of freedom,
    // records counted as the statistic counts them (weights would give a law
    // that is not the statistic's).
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityUnknownEqualDispersion::Criterion_HomogeneityUnknownEqualDispersion() {
    SetHomogeneityInfo(info, "t-критерий Стьюдента (при неизвестных, но равных дисперсиях)", "t-критерий Стьюдента (при неизвестных, но равных дисперсиях)", "Критерий Стьюдента", kCategoryMeans, 0);
    DeclareParameters();
}

void Criterion_HomogeneityUnknownEqualDispersion::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
    declaredParameters.Set(NewParameterInt(ParamKey::MeanList, 2));
    DeclareLaws(declaredParameters, 2);
}

int Criterion_HomogeneityUnknownEqualDispersion::CriticalRegionKind() const { return kAbsoluteTail; }

double Criterion_HomogeneityUnknownEqualDispersion::Statistic(ParametersSet* request) {
    MeansPair p;
    if (!ReadMeansPair(*request, p)) return kStatisticNotComputed;
    const RecordMoments &a = p.a, &b = p.b;
    const double v = ((a.n + b.n) / (a.n * b.n)) * ((a.ss + b.ss) / (a.n + b.n - 2));
    if (a.n + b.n <= 2 || !(v > 0)) return kStatisticNotComputed;
    return p.Standardised(v);
}

Distribution* Criterion_HomogeneityUnknownEqualDispersion::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    const double n1 = samples[0]->Count(), n2 = samples[1]->Count();
    if (n1 + n2 <= 2) return nullptr;
    return new DStudent(n1 + n2 - 2, 1);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityUnknownEqualDispersion);
}  // namespace
