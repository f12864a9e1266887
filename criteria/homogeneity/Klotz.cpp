// Klotz's test of scale: K = sum over the joint ranks r of the smaller sample
// (the first on equal sizes) of Phi^-1(r / (N + 1))^2, tied values sharing
// their mid-rank. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"

class Criterion_HomogeneityKlotz
    : public NamedCriterion<Criterion_HomogeneityKlotz, Criterion_QuantilesTableBased, "Criterion_HomogeneityKlotz"> {
public:
    Criterion_HomogeneityKlotz();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityKlotz::Criterion_HomogeneityKlotz() {
    SetHomogeneityInfo(info, "Критерий Клотца", "Критерий Клотца", "Критерий Клотца", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityKlotz::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityKlotz::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityKlotz::Statistic(ParametersSet* request) {
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    return KlotzSum(ranks);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityKlotz);
}  // namespace
