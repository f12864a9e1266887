// Capon's test of scale: H = sum over the joint ranks of the smaller sample
// (the first on equal sizes; a tied mid-rank truncated) of the expected
// squared normal order statistic t(r, N), tabulated for N = 6 .. 20. Decided
// by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/CaponTable.h"
#include "criteria/homogeneity/HomogeneityShape.h"

class Criterion_HomogeneityCapon
    : public NamedCriterion<Criterion_HomogeneityCapon, Criterion_QuantilesTableBased, "Criterion_HomogeneityCapon"> {
public:
    Criterion_HomogeneityCapon();
    // -1e100 for fewer than two samples, an empty one, or N outside 6 .. 20.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityCapon::Criterion_HomogeneityCapon() {
    SetHomogeneityInfo(info, "Критерий Кейпена", "Критерий Кейпена", "Критерий Кейпена", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityCapon::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityCapon::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityCapon::Statistic(ParametersSet* request) {
    return CaponStatistic(*request, false);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityCapon);
}  // namespace
