// The Siegel-Tukey test of scale: the pooled positions ranked alternately in
// pairs from the low and the high end, and the ranks of the first sample's
// positions summed; on equal values the second sample's observation takes
// the earlier position, and ties are not averaged. Decided by its tables of
// percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"

class Criterion_HomogeneitySiegelTukey
    : public NamedCriterion<Criterion_HomogeneitySiegelTukey, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneitySiegelTukey"> {
public:
    Criterion_HomogeneitySiegelTukey();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneitySiegelTukey::Criterion_HomogeneitySiegelTukey() {
    SetHomogeneityInfo(info, "Критерий Сижела-Тьюки", "Критерий Сижела-Тьюки", "Критерий Сижела-Тьюки", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneitySiegelTukey::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneitySiegelTukey::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneitySiegelTukey::Statistic(ParametersSet* request) {
    if (FirstSampleLarger(*request)) return kStatisticNotComputed;
    double s = 0, n1 = 0, n2 = 0;
    if (!SiegelTukeySum(*request, s, n1, n2)) return kStatisticNotComputed;
    return s;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneitySiegelTukey);
}  // namespace
