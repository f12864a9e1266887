#pragma once
// What the goodness-of-fit tests for discrete data share. The user's own
// points q(1) < ... < q(P) cut the line into P + 1 cells (-inf, q(1)],
// (q(1), q(2)], ..., (q(P), +inf): each record counts once, by its left bound
// and with its weight, and a cell's probability is the law's mass on it,
// F(q(j)) - F(q(j-1)). Nothing is estimated: the law of "DistributionsList"
// is used as it stands.

#include <cstdint>
#include <string>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

struct DiscreteCells {
    std::vector<double> observed;  // O(j), weights
    std::vector<double> prob;      // pr(j)
    double N = 0;
};

// The cells of the request's sample under test; false (nothing filled) when
// the request lacks the sample or law, the grouping is not of type 6 or has
// no points, or the sample is empty.
bool FillDiscreteCells(ParametersSet* request, DiscreteCells& cells);

// Declares the inputs and accepts only own-point grouping.
class DiscreteGoodnessOfFit : public Criterion_StatisticDistributionBased {
public:
    bool AcceptsParameters(const ParametersSet& request) const override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override { return kRightTail; }
    double Statistic(ParametersSet* request) override;
    // The statistic of filled cells.
    virtual double CellsStatistic(const DiscreteCells& cells) const = 0;

protected:
    DiscreteGoodnessOfFit(const char* name, const char* note);
};
