#pragma once
// The Neyman-Pearson test of equal variances: the arithmetic mean of the k
// sample variances over their geometric mean; each record once. The
// geometric mean comes from the mean of the logarithms, so that many samples
// or extreme scales cannot overflow a product. Decided by its tables of
// percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityNeymanPearson
    : public NamedCriterion<Criterion_HomogeneityNeymanPearson, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityNeymanPearson"> {
public:
    Criterion_HomogeneityNeymanPearson();
    // -1e100 for no samples, one of fewer than two records, or a sample
    // without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
