// Mood's test of scale: M = sum over the joint ranks r of the smaller sample
// (the first on equal sizes) of (r - (N + 1) / 2)^2, tied values sharing
// their mid-rank. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"

class Criterion_HomogeneityMood
    : public NamedCriterion<Criterion_HomogeneityMood, Criterion_QuantilesTableBased, "Criterion_HomogeneityMood"> {
public:
    Criterion_HomogeneityMood();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityMood::Criterion_HomogeneityMood() {
    SetHomogeneityInfo(info, "Критерий Муда", "Критерий Муда", "Критерий Муда", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityMood::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityMood::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityMood::Statistic(ParametersSet* request) {
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    return MoodSum(ranks);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityMood);
}  // namespace
