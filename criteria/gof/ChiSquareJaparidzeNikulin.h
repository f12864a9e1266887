#pragma once
// The Japaridze-Nikulin chi-square test: Pearson's X² minus
// N v^T Jg^(-1) v, with Jg the Fisher information of the grouped observation
// and v the score of the counts; parameters estimated from the grouped sample.
// Limiting law chi-square with k - m - 1 degrees of freedom, m the estimated
// parameters.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/ChiSquarePearson.h"

class Criterion_ChiSquareJaparidzeNikulin
    : public NamedCriterion<Criterion_ChiSquareJaparidzeNikulin, Criterion_ChiSquarePearson,
                            "Criterion_ChiSquareJaparidzeNikulin"> {
public:
    Criterion_ChiSquareJaparidzeNikulin();
    // Null when k - m - 1 < 1.
    Distribution* LimitingLaw(ParametersSet* request) override;
    bool EstimatesFromGroupedSample() const override { return true; }
    bool BoundariesFromSample() const override { return false; }
    bool HasCorrection() const override { return true; }
    // Fails (the statistic is not computed) when Jg is singular.
    int PrepareCorrection(const double* p, const GroupingResults& grouping, const Distribution& law,
                          void** data) override;
    void ReleaseCorrection(void* data) override;
    // Intervals of probability 0 add nothing to the score.
    double CorrectionTerm(const std::int64_t* n, int K, std::int64_t N, const double* p, void* data) const override;

protected:
    explicit Criterion_ChiSquareJaparidzeNikulin(const char* name);
};
