/*
 * Reduces a sample to its skewness and kurtosis ratios, then turns those into approximately
 * standard normal scores. ComputeMomentStep runs first, in two passes over the records, because
 * both transforms read only the MomentStep it fills. A default MomentStep has n = 0, for which
 * both return kStatisticNotComputed. NewChiSquareTwoLaw builds the law followed by the sum of two
 * squared independent standard normal values.
 */
#include "criteria/normality/MomentStep.h"

#include <cmath>

#include "criteria/normality/NormalityShape.h"
#include "distributions/D19Gamma.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "samples/Sample.h"

bool ComputeMomentStep(const Sample& sample, MomentStep& out) {
    const int n = sample.Count();
    if (n < 1) return false;
    double sum = 0, lowest = sample.xa(0), highest = lowest;
    for (int i = 0; i < n; ++i) {
        const double x = sample.xa(i);
        sum += x;
        if (x < lowest) lowest = x;
        if (x > highest) highest = x;
    }
    // Equal values leave rounding residue in m2; the ratios would be noise.
    if (!(lowest < highest)) return false;
    const double mean = sum / n;
    double s2 = 0, s3 = 0, s4 = 0;
    for (int i = 0; i < n; ++i) {
        const double d = sample.xa(i) - mean;
        const double d2 = d * d;
        s2 += d2;
        s3 += d2 * d;
        s4 += d2 * d2;
    }
    const double m2 = s2 / n, m3 = s3 / n, m4 = s4 / n;
    const double sd = std::sqrt(m2);
    out.n = n;
    out.sqrtB1 = m3 / (sd * sd * sd);
    out.b1 = out.sqrtB1 * out.sqrtB1;
    out.b2 = m4 / (m2 * m2);
    return true;
}

double DAgostinoSkewnessZ1(const MomentStep& m) {
    // At n = 7 beta is exactly 3, so w2 is 1, its logarithm 0 and delta infinite; at n = 8 beta is
    // about 3.136 and w2 about 1.067.
    if (m.n < 8) return kStatisticNotComputed;
    const double n = m.n;
    const double y = m.sqrtB1 * std::sqrt((n + 1) * (n + 3) / (6 * (n - 2)));
    const double beta = 3 * (n * n + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9));
    const double w2 = std::sqrt(2 * (beta - 1)) - 1;
    const double delta = 1 / std::sqrt(std::log(std::sqrt(w2)));
    const double alpha = std::sqrt(2 / (w2 - 1));
    const double t = y / alpha;
    return ComputedOrNot(delta * std::log(t + std::sqrt(t * t + 1)));
}

double DAgostinoKurtosisZ2(const MomentStep& m) {
    if (m.n < 4) return kStatisticNotComputed;
    const double n = m.n;
    const double L = (n - 3) * (n + 1) * (n * n + 15 * n - 4);
    const double a = (n - 2) * (n + 5) * (n + 7) * (n * n + 27 * n - 70) / (6 * L);
    // Negative below 7 records and zero at 7, so a large b1 can pull alpha down to zero or less
    // only for n = 4 to 6.
    const double c = (n - 7) * (n + 5) * (n + 7) * (n * n + 2 * n - 5) / (6 * L);
    const double k = (n + 5) * (n + 7) * (n * n * n + 37 * n * n + 11 * n - 313) / (12 * L);
    const double alpha = a + c * m.b1;
    if (!(alpha > 0)) return kStatisticNotComputed;
    // b2 >= 1 + b1 for every sample; two-valued samples reach the bound, and
    // rounding must not take them below it.
    const double chi = 2 * k * std::fmax(m.b2 - 1 - m.b1, 0.0);
    // Wilson and Hilferty's cube root: chi taken as chi-square with 2·alpha degrees of freedom,
    // whose scaled cube root has mean about 1 - 1/(9·alpha) and variance about 1/(9·alpha).
    return ComputedOrNot((std::pow(chi / (2 * alpha), 1.0 / 3) - 1 + 1 / (9 * alpha)) * std::sqrt(9 * alpha));
}

Distribution* NewChiSquareTwoLaw() { return new DShift(new DScale(new D19(1.0, 0), 2.0, 0), 0.0, 0); }
