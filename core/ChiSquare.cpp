/*
 * Computes chi-square tail areas by one of two routes, after bad and boundary arguments have been
 * settled. Up to 1000 degrees of freedom the problem becomes an incomplete gamma ratio, which
 * needs ln Γ and picks a continued fraction or a power series. Above that, x is turned into a
 * normal deviate through the Peizer-Pratt function and the area is read from the normal tail. The
 * fault pointer may be null, and a result of -1 goes with a fault code.
 */
#include "core/ChiSquare.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Step caps. The continued fraction needs about 0.6·sqrt(p) steps and the
// series about sqrt(p) terms at x = p; the caps only stop arguments far
// outside any use (and a runaway that NaN or overflow would cause).
constexpr int kMaxFractionSteps = 100000;
constexpr int kMaxSeriesTerms = 100000;
constexpr int kMaxNormalSteps = 10000;

}  // namespace

double ChiSquareProbability(double x, int upper, double df, int* fault) {
    int ignored;
    if (fault == nullptr) fault = &ignored;
    // Written as a negation so that NaN fails too. It comes before the test of x, so bad degrees
    // of freedom are reported even when x is 0 or also bad.
    if (!(df > 0)) {
        *fault = kChiSquareBadDegrees;
        return -1;
    }
    if (x == 0) {
        *fault = 0;
        return upper ? 1 : 0;
    }
    if (!(x >= 0)) {
        *fault = kChiSquareBadStatistic;
        return -1;
    }
    *fault = 0;
    if (x == kInf) return upper ? 0 : 1;
    if (df == kInf) return upper ? 1 : 0;
    // Halving both arguments turns chi-square into gamma. With x = 2 and df = 2 the call gets x =
    // 1 and p = 1, and the upper tail is e^-1, about 0.368.
    if (df <= 1000) return IncompleteGammaRatio(x / 2, upper, df / 2, LogGammaStirling(df / 2), fault);
    if (x < 1) return upper ? 1 : 0;
    // 0.66666666667 stands for 2/3.
    const double spread = 1 + PeizerPrattG((df - 1) / x);
    double z;
    if (spread > 0) {
        z = (x + (0.66666666667 - df - 0.08 / df)) * std::sqrt(spread / (2 * x));
    } else {
        // g gave exactly -1: df/x above 1e20, z is hugely negative.
        z = -kInf;
    }
    *fault = kChiSquareApproximated;
    return NormalTail(z, upper);
}

double IncompleteGammaRatio(double x, int upper, double p, double lgp, int* fault) {
    int ignored;
    if (fault == nullptr) fault = &ignored;
    // Tested before p, so x = 0 gives 0 or 1 without a fault even when p is bad.
    if (x == 0) {
        *fault = 0;
        return upper ? 1 : 0;
    }
    if (!(p > 0)) {
        *fault = kChiSquareBadDegrees;
        return -1;
    }
    if (!(x >= 0)) {
        *fault = kChiSquareBadStatistic;
        return -1;
    }
    *fault = 0;
    if (x == kInf) return upper ? 0 : 1;

    constexpr double kTol = 1e-11;
    constexpr double kRescale = 1e30;
    double arg = p * std::log(x) - x - lgp;

    if (x > 1 && x >= p) {
        double q = 0;
        // The fraction's own logarithm is at most about ln 1.3, so below this
        // the tail is 0 whatever it gives. Huge x must not reach it: x·b
        // overflows and the fraction never settles.
        if (arg >= -700) {
            double a = 2 - p;
            double term = 1;
            double b = a + x;
            double pn1 = 1;
            double pn2 = x;
            double pn3 = x + 1;
            double pn4 = x * b;
            // First convergent of the fraction. For p = 1 it is already exact: x = 2 gives 3/6 =
            // 0.5, the next step gives 14/28, and the loop stops with q = e^-2.
            double g = pn3 / pn4;
            for (int step = 0; step < kMaxFractionSteps; ++step) {
                b += 2;
                const double pn5 = b * pn3 - a * term * pn1;
                const double pn6 = b * pn4 - a * term * pn2;
                if (pn6 != 0) {
                    const double rn = pn5 / pn6;
                    const double dif = std::fabs(g - rn);
                    if (dif <= kTol && dif <= kTol * rn) break;
                    g = rn;
                }
                pn1 = pn3;
                pn2 = pn4;
                pn3 = pn5;
                pn4 = pn6;
                // Only the ratio pn5/pn6 matters, so dividing all four carried values by one
                // factor changes no result and prevents overflow.
                if (std::fabs(pn5) >= kRescale) {
                    pn1 /= kRescale;
                    pn2 /= kRescale;
                    pn3 /= kRescale;
                    pn4 /= kRescale;
                }
                a += 1;
                term += 1;
            }
            arg += std::log(g);
            q = arg < -170 ? 0 : std::exp(arg);
        }
        return upper ? q : 1 - q;
    }

    double g = 1;
    double term = 1;
    double rn = p + 1;
    for (int k = 0; k < kMaxSeriesTerms; ++k) {
        // Here x < p or x <= 1, so x / rn is below 1 and the terms shrink from the start. The sum
        // is at least 1, so the absolute tolerance also bounds the relative error.
        term = term * x / rn;
        g += term;
        rn += 1;
        if (!(term > kTol)) break;
    }
    const double pr = arg < -170 ? 0 : std::exp(arg) * g / p;
    return upper ? 1 - pr : pr;
}

double LogGammaStirling(double x) {
    if (std::isnan(x) || x < 0) return kNaN;
    if (x == 0 || x == kInf) return kInf;
    double f = 0;
    if (x < 7) {
        f = 1;
        double z = x;
        while (z < 7) {
            // x trails z by one step, which the x += 1 after the loop makes up. From 2.5, f
            // collects 2.5 · 3.5 · 4.5 · 5.5 · 6.5 and x ends at 7.5; the log of that product is
            // then subtracted.
            x = z;
            f *= z;
            z += 1;
        }
        x += 1;
        f = -std::log(f);
    }
    const double r = 1 / (x * x);
    return (x - 0.5) * std::log(x) + f - x + 0.918938533204673 +
           (((-0.000595238095238 * r + 0.000793650793651) * r - 0.002777777777778) * r +
            0.083333333333333) /
               x;
}

double PeizerPrattG(double y) {
    if (std::isnan(y)) return kNaN;
    bool inverted = false;
    if (y > 1.3) {
        y = 1 / y;
        inverted = true;
    }
    double result;
    if (y < 1e-20) {
        result = 1;
    } else if (y < 0.7) {
        // Near y = 1 both numerator and denominator vanish and digits cancel, so the closed form
        // is kept to y < 0.7 and the series takes over from there.
        result = (1 - y * y + 2 * y * std::log(y)) / ((1 - y) * (1 - y));
    } else if (y == 1) {
        return 0;
    } else {
        // 2·Σ (1-y)^k / ((k+1)(k+2)); |1 - y| <= 0.3, so it settles fast.
        const double u = 1 - y;
        double power = u;
        double sum = 0;
        for (int k = 1; k <= 200; ++k) {
            const double term = 2 * power / ((k + 1.0) * (k + 2.0));
            sum += term;
            if (std::fabs(term / sum) <= 1e-11) break;
            power *= u;
        }
        result = sum;
    }
    return inverted ? -result : result;
}

double NormalTail(double z, int upper) {
    if (std::isnan(z)) return kNaN;
    if (z == 0) return 0.5;
    // far: the area asked for is the tail beyond |z|, not the side holding
    // the centre.
    const bool far = (upper != 0) == (z > 0);
    const double x = std::fabs(z);
    const double x2 = x * x;
    const double m = x2 >= 340 ? 0 : 0.3989422804014 * std::exp(-x2 / 2);
    const double p = m / x;
    if (!far && 1 - p == 1) return 1;
    // An infinite z ends here or one line above, because m and p are then 0, so it does not reach
    // the loops.
    if (far && p == 0) return 0;

    // The far limit is lower because 0.5 - s loses digits as the tail shrinks. At |z| = 3 the far
    // side uses the fraction and the near side the series.
    if (x > (far ? 2.32 : 3.5)) {
        double a1 = 2;
        double a2 = 0;
        double n = x2 + 3;
        double p1 = m;
        double q1 = x;
        double p2 = (n - 1) * m;
        double q2 = n * x;
        double s = p1 / q1;
        double t = p2 / q2;
        if (!far) {
            s = 1 - s;
            t = 1 - t;
        }
        n += 4;
        for (int step = 0; step < kMaxNormalSteps; ++step) {
            a1 -= 8;
            // a2 runs through -6, -20, -42, that is -(2·3), -(4·5), -(6·7), while n grows by 4 a
            // step from x2 + 7.
            a2 += a1;
            const double pn = a2 * p1 + n * p2;
            p1 = p2;
            p2 = pn;
            const double qn = a2 * q1 + n * q2;
            q1 = q2;
            q2 = qn;
            const double r = s;
            s = t;
            if (q2 > 1e30) {
                p1 *= 1e-30;
                p2 *= 1e-30;
                q1 *= 1e-30;
                q2 *= 1e-30;
            }
            t = p2 / q2;
            if (!far) t = 1 - t;
            n += 4;
            // Comparing with the last two values also ends a run that flips between two
            // neighbouring doubles.
            if (t == s || t == r) break;
        }
        return t;
    }

    double s = x * m;
    double y = s;
    double n = 1;
    double previous = 0;
    for (int step = 0; step < kMaxNormalSteps; ++step) {
        n += 2;
        if (s == previous) break;
        previous = s;
        // Successive terms are multiplied by x2/3, x2/5, x2/7 and so on, until adding one no
        // longer changes s. For z = 1, s reaches about 0.3413, giving 0.1587 for the far side.
        y = y * x2 / n;
        s += y;
    }
    return far ? 0.5 - s : 0.5 + s;
}
