#pragma once
// What the three tests of Desgagné and de Micheaux share: the values
// standardised by the weighted mean and σ̂ = √(v·(n - 1)/n), their
// second-power skewness B2 = mean of z·|z| and kurtosis K2 = mean of
// z²·ln|z| (0 at z = 0, the term's limit), the constant of K2 under the
// normal law, and the small-sample factors of X_APD and Z_EPD.

#include <cmath>

class Sample;

// Euler's constant to the nine decimals the tests' constants were made with.
inline constexpr double kEulerNineDecimals = 0.577215665;

// 2 - ln 2 - γ, twice the normal value of K2.
inline double DesgagneDeMicheauxC1() { return 2 - std::log(2.0) - kEulerNineDecimals; }

// z_i = (x_i - x̄)/σ̂ for the records in storage order; false (z unchanged)
// without a sample of two or more records of different values. z has room
// for the records.
bool StandardisedByDivisorN(Sample* sample, double* z);

struct SecondPowerMoments {
    double B2 = 0;
    double K2 = 0;
};

// False without two records of different values.
bool ComputeSecondPowerMoments(Sample* sample, SecondPowerMoments& out);

// The divisor of X_APD's skewness part, 0.45352091052967447·(1 - 1.9/n),
// and of its kurtosis part, 1.608813203268074·c0^(-4/3)·(1 - 2.25/n^0.8),
// c0 = c1/2. Both are positive from n = 3 on.
double XapdSkewnessDivisor(int n);
double XapdKurtosisDivisor(int n);

// The square of Z_EPD's denominator, 0.5·1.608813203268074·c1^(-2.12) -
// 3.78/n^0.733: positive from n = 4 on.
double ZepdRadicand(int n);
