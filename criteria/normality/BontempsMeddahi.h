#pragma once
// Bontemps and Meddahi's moment conditions: the sums over the sample of the
// normalised Hermite polynomials of the standardised values z = (x - x̄)/s,
//   H3 = (z³ - 3z)/√6,            H4 = (z⁴ - 6z² + 3)/√24,
//   H5 = (z⁵ - 10z³ + 15z)/√120,  H6 = (z⁶ - 15z⁴ + 45z² - 15)/√720,
// each of mean 0 and variance 1 under the normal law. x̄ and s are the
// sample's weighted mean and standard deviation with divisor volume - 1.

class Sample;

struct HermiteSums {
    double U3 = 0, U4 = 0, U5 = 0, U6 = 0;
};

// False (out unchanged) without a sample of two or more records of different
// values.
bool ComputeHermiteSums(Sample* sample, HermiteSums& out);

// (U3² + U4²)/n or (U3² + … + U6²)/n for highest degree 4 or 6;
// kStatisticNotComputed where the sums are not.
double BontempsMeddahi(Sample* sample, int highestDegree);
