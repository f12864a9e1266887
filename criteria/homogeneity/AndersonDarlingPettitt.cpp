// Pettitt's two-sample A2 on samples 0 and 1, decided by the limit law a2 of
// the Anderson-Darling statistic whatever the sizes. On a tie across the
// samples the value of the counted (smaller) sample comes first.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "distributions/Da2AndersonDarling.h"

class Criterion_HomogeneityAndersonDarling
    : public NamedCriterion<Criterion_HomogeneityAndersonDarling, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityAndersonDarling"> {
public:
    Criterion_HomogeneityAndersonDarling();
    // Samples 0 and 1 of "SamplesList"; further samples are ignored. -1e100
    // when there are fewer than two or one has no records.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityAndersonDarling::Criterion_HomogeneityAndersonDarling() {
    SetHomogeneityInfo(info, "Критерий однородности Андерсона-Дарлинга-Петита",
                       "Критерий однородности Андерсона-Дарлинга-Петита",
                       "Критерий Андерсона-Дарлинга-Петита", kCategoryHomogeneity, 1);
    DeclareParameters();
}

double Criterion_HomogeneityAndersonDarling::Statistic(ParametersSet* request) {
    PairValues& v = ThreadPairValues();
    if (!ReadFirstTwo(*request, v)) return kStatisticNotComputed;
    return AndersonDarlingPettittA2(v.x, v.y);
}

void Criterion_HomogeneityAndersonDarling::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityAndersonDarling::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_HomogeneityAndersonDarling::LimitingLaw(ParametersSet*) {
    return new Da2;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityAndersonDarling);
}  // namespace
