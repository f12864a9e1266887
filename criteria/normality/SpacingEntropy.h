#pragma once
// Entropy estimates from m-spacings of the order statistics, returned as the
// scale-free ratio exp(H)/s with s = sqrt(v·(n - 1)/n), v the sample's
// variance (divisor volume - 1). Each serves the five criteria of its
// estimator, m = 1 … 5.
//
// A sample with a zero spacing (for Correa a constant window) gets 0, the
// smallest value, which the left-tail decision rejects: tied samples are
// rejected. kStatisticNotComputed for a sample without records, and for
// Van Es when n <= m. They read the record count, the ordered values and the
// variance, and change nothing but the sample's cached moments.

class Sample;

// K = n/(2·m·s) times the geometric mean of the spacings
// x(min(k + m, n)) - x(max(k - m, 1)), k = 1 … n.
double VasicekEntropyEstimate(Sample& sample, int m);

// Correa's local-regression estimate over the clamped windows of 2m + 1
// positions around each k.
double CorreaEntropyEstimate(Sample& sample, int m);

// Vasicek's spacings with Ebrahimi's boundary weights c_k.
double EbrahimiEntropyEstimate(Sample& sample, int m);

// Van Es's estimate from the n - m unclamped spacings x(k + m) - x(k).
double VanEsEntropyEstimate(Sample& sample, int m);
