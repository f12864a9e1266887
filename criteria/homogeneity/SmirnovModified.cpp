// S = sqrt(n1 n2 / N) (D + N / (4.6 n1 n2)): the correction brings the law
// of the Smirnov statistic close to Kolmogorov's already at small sizes, so
// the Kolmogorov law decides it whatever the sizes.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityLaws.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"

class Criterion_HomogeneitySmirnovModif
    : public NamedCriterion<Criterion_HomogeneitySmirnovModif, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneitySmirnovModif"> {
public:
    Criterion_HomogeneitySmirnovModif();
    // Samples 0 and 1 of "SamplesList"; further samples are ignored. -1e100
    // when there are fewer than two or one has no records.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneitySmirnovModif::Criterion_HomogeneitySmirnovModif() {
    SetHomogeneityInfo(info, "Критерий однородности Смирнова (модиф.)",
                       "Критерий однородности Смирнова (модиф.)",
                       "Критерий Смирнова (модиф.)", kCategoryHomogeneity, 1);
    DeclareParameters();
}

double Criterion_HomogeneitySmirnovModif::Statistic(ParametersSet* request) {
    PairValues& v = ThreadPairValues();
    if (!ReadFirstTwo(*request, v)) return kStatisticNotComputed;
    return ModifiedSmirnov(v.x, v.y);
}

void Criterion_HomogeneitySmirnovModif::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneitySmirnovModif::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_HomogeneitySmirnovModif::LimitingLaw(ParametersSet*) {
    return NewKolmogorovLaw();
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneitySmirnovModif);
}  // namespace
