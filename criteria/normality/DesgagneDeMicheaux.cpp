/*
 * Standardises the sample, reduces it to two second-power moments, and supplies the factors that
 * depend only on the record count.
 */
#include "criteria/normality/DesgagneDeMicheaux.h"

#include <vector>

#include "criteria/normality/SampleSpread.h"

bool StandardisedByDivisorN(Sample* sample, double* z) {
    if (!HasSpread(sample)) return false;
    const int n = sample->Count();
    const double mean = sample->Mean();
    const double sigma = DeviationOfN(*sample);
    for (int i = 0; i < n; ++i) z[i] = (sample->xa(i) - mean) / sigma;
    return true;
}

bool ComputeSecondPowerMoments(Sample* sample, SecondPowerMoments& out) {
    if (!HasSpread(sample)) return false;
    const int n = sample->Count();
    std::vector<double> z(static_cast<std::size_t>(n));
    // The result can be ignored because the same spread check has just passed.
    StandardisedByDivisorN(sample, z.data());
    double B = 0, K = 0;
    for (double v : z) {
        // The product keeps the sign: v = -2 adds -4 here and 4·ln 2 ≈ 2.77 to K.
        B += v * std::fabs(v);
        if (v != 0) K += v * v * std::log(std::fabs(v));
    }
    out.B2 = B / n;
    out.K2 = K / n;
    return true;
}

double XapdSkewnessDivisor(int n) { return 0.45352091052967447 * (1 - 1.9 / n); }

double XapdKurtosisDivisor(int n) {
    const double c0 = DesgagneDeMicheauxC1() / 2;
    return 1.608813203268074 * std::pow(c0, -4.0 / 3) * (1 - 2.25 / std::pow(n, 0.8));
}

double ZepdRadicand(int n) {
    // The first term is about 1.569; n = 3 subtracts about 1.690 and n = 4 about 1.368, so the
    // sign changes between them.
    return 0.5 * 1.608813203268074 * std::pow(DesgagneDeMicheauxC1(), -2.12) - 3.78 / std::pow(n, 0.733);
}
