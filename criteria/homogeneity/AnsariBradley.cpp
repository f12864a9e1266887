// The Ansari-Bradley test of scale: A = sum over the joint ranks r of the first
// sample of (N + 1) / 2 - |r - (N + 1) / 2|, tied values sharing their
// mid-rank. Decided by its tables of percentage points; like the parametric
// tests it declares "DistributionsList", which it does not read.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"

class Criterion_HomogeneityAnsariBradley
    : public NamedCriterion<Criterion_HomogeneityAnsariBradley, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityAnsariBradley"> {
public:
    Criterion_HomogeneityAnsariBradley();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityAnsariBradley::Criterion_HomogeneityAnsariBradley() {
    SetHomogeneityInfo(info, "Критерий Ансари-Бредли", "Критерий Ансари-Бредли", "Критерий Ансари-Бредли", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityAnsariBradley::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
    DeclareLaws(declaredParameters, 2);
}

int Criterion_HomogeneityAnsariBradley::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityAnsariBradley::Statistic(ParametersSet* request) {
    if (FirstSampleLarger(*request)) return kStatisticNotComputed;
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(*request, ranks)) return kStatisticNotComputed;
    return AnsariBradleySum(ranks);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityAnsariBradley);
}  // namespace
