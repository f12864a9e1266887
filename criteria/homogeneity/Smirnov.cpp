// S = sqrt(n1 n2 / N) D, D the largest distance between the empirical
// distribution functions of samples 0 and 1, tied values counted together.
// Decided by the Kolmogorov law when both samples have at least 2000
// records; below that the law is too coarse and none is given.

#include <cmath>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityLaws.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneitySmirnov
    : public NamedCriterion<Criterion_HomogeneitySmirnov, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneitySmirnov"> {
public:
    Criterion_HomogeneitySmirnov();
    // Samples 0 and 1 of "SamplesList"; further samples are ignored. -1e100
    // when there are fewer than two or one has no records.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneitySmirnov::Criterion_HomogeneitySmirnov() {
    SetHomogeneityInfo(info, "Критерий однородности Смирнова",
                       "Критерий однородности Смирнова",
                       "Критерий Смирнова", kCategoryHomogeneity, 1);
    DeclareParameters();
}

double Criterion_HomogeneitySmirnov::Statistic(ParametersSet* request) {
    PairValues& v = ThreadPairValues();
    if (!ReadFirstTwo(*request, v)) return kStatisticNotComputed;
    const double n1 = static_cast<double>(v.x.size()), n2 = static_cast<double>(v.y.size());
    return std::sqrt(n1 * n2 / (n1 + n2)) * SmirnovDistance(v.x, v.y);
}

void Criterion_HomogeneitySmirnov::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneitySmirnov::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_HomogeneitySmirnov::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    // The Kolmogorov law is close enough only for large samples.
    if (samples[0]->Count() < 2000 || samples[1]->Count() < 2000) return nullptr;
    return NewKolmogorovLaw();
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneitySmirnov);
}  // namespace
