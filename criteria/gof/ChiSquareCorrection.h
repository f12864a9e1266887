#pragma once
// What the Nikulin and Japaridze-Nikulin corrections share: the derivatives of
// the interval probabilities by the estimated parameters, a small symmetric
// inversion that reports singularity, and the quadratic form of a score.

#include <cstdint>
#include <vector>

class Distribution;

struct ChiSquareCorrectionData {
    int m = 0;                        // estimated parameters
    int K = 0;                        // intervals
    std::vector<int> index;           // the law's index of each estimated parameter
    std::vector<double> derivatives;  // m x K: D(r, i) = d p(i) / d theta(r)
    std::vector<double> inverse;      // m x m, inverted information
    mutable std::vector<double> score;
};

// Fills m, K, index and derivatives from the boundaries (K - 1 of them).
void FillProbabilityDerivatives(const Distribution& law, const std::vector<double>& boundaries,
                                ChiSquareCorrectionData& data);
// Inverts the m x m matrix in place; false, leaving it unusable, when a pivot
// vanishes against the matrix's scale.
bool InvertSmallMatrix(std::vector<double>& a, int m);
// score^T inverse score.
double QuadraticForm(const ChiSquareCorrectionData& data);
