// Fisher's F test of two variances: s_1^2 / s_2^2 of the first two samples;
// each record once.

#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityFcriterion
    : public NamedCriterion<Criterion_HomogeneityFcriterion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityFcriterion"> {
public:
    Criterion_HomogeneityFcriterion();
    // -1e100 for fewer than two samples, one of fewer than two records, or a
    // second sample without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Fisher's F with n_1 - 1 and n_2 - 1 degrees of
    // freedom (the first two samples' record counts).
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityFcriterion::Criterion_HomogeneityFcriterion() {
    SetHomogeneityInfo(info, "F-критерий Фишера", "F-критерий Фишера", "F-критерий Фишера", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityFcriterion::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
    DeclareLaws(declaredParameters, 2);
}

int Criterion_HomogeneityFcriterion::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityFcriterion::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2) return kStatisticNotComputed;
    for (int j = 0; j < 2; ++j)
        if (samples[j] == nullptr || samples[j]->Count() < 2) return kStatisticNotComputed;
    const RecordMoments a = MomentsOf(*samples[0]), b = MomentsOf(*samples[1]);
    const double denominator = b.ss / (b.n - 1);
    if (!(denominator > 0)) return kStatisticNotComputed;
    return (a.ss / (a.n - 1)) / denominator;
}

Distribution* Criterion_HomogeneityFcriterion::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    return NewFisherLaw(samples[0]->Count() - 1.0, samples[1]->Count() - 1.0);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityFcriterion);
}  // namespace
