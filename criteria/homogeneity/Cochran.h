#pragma once
// Cochran's test of equal variances: the largest sample variance over the sum
// of the k variances; each record once. Decided by its tables of percentage
// points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityCochran
    : public NamedCriterion<Criterion_HomogeneityCochran, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityCochran"> {
public:
    Criterion_HomogeneityCochran();
    // -1e100 for no samples, one of fewer than two records, or no spread in
    // any sample.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
