#pragma once
// The Fligner-Killeen test of scale for k samples: the absolute deviations of
// every sample from its median ranked jointly (tied deviations share their
// mid-rank, as in the published test), the scores
// a = Phi^-1((1 + R / (N + 1)) / 2), and FK = sum n_i (mean_i(a) - mean(a))^2 /
// var(a). Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityFlignerKilleen
    : public NamedCriterion<Criterion_HomogeneityFlignerKilleen, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityFlignerKilleen"> {
public:
    Criterion_HomogeneityFlignerKilleen();
    // -1e100 for no samples, an empty one, or scores that do not vary
    // (fewer than two observations in all, for instance).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
