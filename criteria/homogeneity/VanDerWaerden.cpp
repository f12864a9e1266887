// The sum, over sample 1, of van der Waerden's scores Phi^-1(r / (N + 1))
// of the pooled mid-ranks r of samples 0 and 1. Decided by its tables of
// percentage points.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "criteria/homogeneity/RankLocationStatistics.h"

class Criterion_HomogeneityVanDerWaerden
    : public NamedCriterion<Criterion_HomogeneityVanDerWaerden, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityVanDerWaerden"> {
public:
    Criterion_HomogeneityVanDerWaerden();
    // -1e100 when there are fewer than two samples or one is empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityVanDerWaerden::Criterion_HomogeneityVanDerWaerden() {
    SetHomogeneityInfo(info, "Критерий Ван дер Вардена", "Критерий Ван дер Вардена", "Критерий Ван дер Вардена", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityVanDerWaerden::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityVanDerWaerden::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityVanDerWaerden::Statistic(ParametersSet* request) {
    NormalScores& scores = ThreadNormalScores();
    ScoreSums s;
    if (!NormalScoreSums(*request, scores, s)) return kStatisticNotComputed;
    return s.sumSecond;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityVanDerWaerden);
}  // namespace
