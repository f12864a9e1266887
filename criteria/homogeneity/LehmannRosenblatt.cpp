// T = (n1 S0 + n2 S1) / (n1 n2 N) - (4 n1 n2 - 1) / (6 N), S0 and S1 the
// sums of squared differences between the pooled mid-ranks of the values of
// samples 0 and 1 and their ranks in their own sample. Decided by the limit
// law a1 of the omega-square statistic when both samples have at least 30
// records.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "distributions/Da1CramerMises.h"
#include "samples/Sample.h"

class Criterion_HomogeneityLehmannRosenblatt
    : public NamedCriterion<Criterion_HomogeneityLehmannRosenblatt, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityLehmannRosenblatt"> {
public:
    Criterion_HomogeneityLehmannRosenblatt();
    // Samples 0 and 1 of "SamplesList"; further samples are ignored. -1e100
    // when there are fewer than two or one has no records.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityLehmannRosenblatt::Criterion_HomogeneityLehmannRosenblatt() {
    SetHomogeneityInfo(info, "Критерий однородности Лемана-Розенблатта",
                       "Критерий однородности Лемана-Розенблатта",
                       "Критерий Лемана-Розенблатта", kCategoryHomogeneity, 1);
    DeclareParameters();
}

double Criterion_HomogeneityLehmannRosenblatt::Statistic(ParametersSet* request) {
    PairValues& v = ThreadPairValues();
    if (!ReadFirstTwo(*request, v)) return kStatisticNotComputed;
    return LehmannRosenblattT(v.x, v.y);
}

void Criterion_HomogeneityLehmannRosenblatt::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityLehmannRosenblatt::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_HomogeneityLehmannRosenblatt::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    if (samples[0]->Count() < 30 || samples[1]->Count() < 30) return nullptr;
    return new Da1;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLehmannRosenblatt);
}  // namespace
