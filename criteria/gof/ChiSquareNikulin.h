#pragma once
// The Nikulin (Rao-Robson) chi-square test: Pearson's X² plus
// (1/N) a^T (J - Jg)^(-1) a, with J the Fisher information of one observation,
// Jg that of the grouped observation, a the score of the counts; maximum
// likelihood from the observations, asymptotically optimal grouping.
// Limiting law chi-square with k - 1 degrees of freedom whatever is
// estimated.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/ChiSquarePearson.h"

class Criterion_ChiSquareNikulin
    : public NamedCriterion<Criterion_ChiSquareNikulin, Criterion_ChiSquarePearson, "Criterion_ChiSquareNikulin"> {
public:
    Criterion_ChiSquareNikulin();
    // Runs the base with maximum likelihood and grouping type 1 (the number
    // of intervals kept; fewer than 2 keep their type) and puts the request's
    // method and grouping back as they were.
    Observation StatisticValue(ParametersSet* request, Distribution** fittedLaw) override;
    Distribution* LimitingLaw(ParametersSet* request) override { return SimpleLimitingLaw(request); }
    bool EstimatesFromGroupedSample() const override { return false; }
    bool BoundariesFromSample() const override { return false; }
    bool HasCorrection() const override { return true; }
    // Fails (the statistic is not computed) when J - Jg is singular.
    int PrepareCorrection(const double* p, const GroupingResults& grouping, const Distribution& law,
                          void** data) override;
    void ReleaseCorrection(void* data) override;
    double CorrectionTerm(const std::int64_t* n, int K, std::int64_t N, const double* p, void* data) const override;
};
