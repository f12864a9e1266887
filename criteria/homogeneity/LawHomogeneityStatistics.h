#pragma once
// The statistics of the tests of homogeneity of laws, on the ascending
// values of the samples (one entry per record). Pure numerics: no state, no
// allocation except the work arrays named in a signature, safe on any
// thread. Sizes must be positive.

#include <cstddef>
#include <span>
#include <vector>

// sup |F - G| of the two empirical distribution functions, tied values
// (within and across the samples) counted together.
double SmirnovDistance(std::span<const double> x, std::span<const double> y);

// sqrt(n1 n2 / N) (D + N / (4.6 n1 n2)): Smirnov's statistic with its
// correction for the discreteness of D at small sizes.
double ModifiedSmirnov(std::span<const double> x, std::span<const double> y);

// The Lehmann-Rosenblatt (two-sample Cramer-von Mises) statistic from the
// pooled mid-ranks; only exactly equal values are tied.
double LehmannRosenblattT(std::span<const double> x, std::span<const double> y);

// Pettitt's two-sample Anderson-Darling A2. The smaller sample (y when the
// sizes are equal) is the counted one, and on a tie across the samples its
// value is taken first.
double AndersonDarlingPettittA2(std::span<const double> x, std::span<const double> y);

// A value of a pooled sample: the value and the number of its sample.
struct PooledValue {
    double value;
    int sample;
};

// The k-sample Anderson-Darling statistic of Scholz and Stephens, tied values
// counted together: the samples' values, concatenated sample by sample, each
// block ascending, are merged in place into pooled order (scratch is a work
// array of the same length); sizes[i] is the size of block i. Values closer
// than 1e-300 to the first of their run are tied.
double KSampleAndersonDarlingA2(std::span<PooledValue> pooled, std::span<const int> sizes,
                                std::vector<PooledValue>& scratch, std::vector<double>& counts);

// The null variance of that statistic for k samples of the given sizes, N
// their total; N must be above 3. h and g depend on N alone and are formed in
// O(N), once per thread for a run of calls with the same N.
double KSampleAndersonDarlingVariance(std::span<const int> sizes);
