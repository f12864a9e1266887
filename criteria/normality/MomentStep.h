#pragma once
// The moment step shared by the moment tests of normality, and D'Agostino's
// transforms of the skewness and the kurtosis to standard normal values.
// Each record counts once whatever its weight.

class Sample;

struct MomentStep {
    int n = 0;
    double sqrtB1 = 0;  // m3 / m2^(3/2)
    double b1 = 0;      // sqrtB1 squared
    double b2 = 0;      // m4 / m2^2
};

// x̄ = Σx/n and m_r = Σ(x - x̄)^r / n over the records in storage order, the
// powers and sums in double. False (out unchanged) when the sample has no
// record or all its values are equal: the ratios are then 0/0.
bool ComputeMomentStep(const Sample& sample, MomentStep& out);

// D'Agostino's skewness transform Z1 (Johnson SU); kStatisticNotComputed
// below 8 records, where its constants leave the real numbers.
double DAgostinoSkewnessZ1(const MomentStep& m);

// The cube-root transform Z2 of b2 - 1 - b1, which allows for the sample's
// skewness; kStatisticNotComputed below 4 records and when its α is not
// positive (small strongly skewed samples).
double DAgostinoKurtosisZ2(const MomentStep& m);

class Distribution;

// The chi-square law with 2 degrees of freedom, built as the system writes
// it: Shift(Scale(gamma of shape 1, 2), 0). A new law owned by the caller.
Distribution* NewChiSquareTwoLaw();
