#include "core/SpecialFunctions.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfLog2Pi = 0.9189385332046727;  // 0.5 * ln(2π)
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Offset and coefficients of the seven-term rational sum used below 10 by
// LogGamma and below 8 by Digamma; the signs alternate from c2 on.
constexpr double kC0 = 0.9999999999906696;
constexpr double kC1 = 76.18009173086688;
constexpr double kC2 = 86.50532039639677;
constexpr double kC3 = 24.01409899435588;
constexpr double kC4 = 1.231742921450034;
constexpr double kC5 = 0.001215558286116741;
constexpr double kC6 = 1.202625914548782e-05;
constexpr double kC7 = 2.394534913524716e-06;

double RationalSum(double x) {
    return kC0 + kC1 / (x + 1) - kC2 / (x + 2) + kC3 / (x + 3) - kC4 / (x + 4) +
           kC5 / (x + 5) - kC6 / (x + 6) + kC7 / (x + 7);
}

// -S'(x) of the sum above.
double RationalSumSlope(double x) {
    auto sq = [](double v) { return v * v; };
    return kC1 / sq(x + 1) - kC2 / sq(x + 2) + kC3 / sq(x + 3) - kC4 / sq(x + 4) +
           kC5 / sq(x + 5) - kC6 / sq(x + 6) + kC7 / sq(x + 7);
}

// The tail of Stirling's series for ln Γ, Σ B_2k / (2k(2k-1) x^(2k-1)), seven
// terms. Sound for x >= 10.
double StirlingCorrection(double x) {
    static constexpr double kCoef[7] = {1.0 / 12,   -1.0 / 360,        1.0 / 1260, -1.0 / 1680,
                                        1.0 / 1188, -691.0 / 360360.0, 1.0 / 156};
    const double x2 = x * x;
    double power = x;
    double sum = 0;
    for (double c : kCoef) {
        sum += c / power;
        power *= x2;
    }
    return sum;
}

// ln B(s, l) for l >= 100 and 0 < s <= l. The three log-gammas of the plain
// formula are each near l·ln l, so their difference would lose about
// log10(l·ln l) digits; here the large terms cancel analytically.
double LogBetaLarge(double s, double l) {
    const double rest = -(l - 0.5) * std::log1p(s / l) - s * std::log(s + l) + s + StirlingCorrection(l) -
           StirlingCorrection(s + l);
    return LogGamma(s) + rest;
}

}  // namespace

double LogGamma(double x) {
    if (std::isnan(x)) return kNaN;
    if (x == kInf) return kInf;
    if (x >= 10) {
        return (x - 0.5) * std::log(x) - x + kHalfLog2Pi + StirlingCorrection(x);
    }
    // -4.581061466795327 stands for -5.5 + 0.5·ln(2π).
    return (x + 0.5) * std::log(x + 5.5) - 4.581061466795327 - x + std::log(RationalSum(x) / x);
}

double GammaFunction(double x) {
    if (std::isnan(x)) return kNaN;  // would recurse for ever below
    if (x > 0) return std::exp(LogGamma(x));
    // Reflection; 1 - x > 0, so one level only. No guard at the poles: the
    // floating-point sine there is tiny but not 0.
    return kPi / GammaFunction(1 - x) / std::sin(kPi * (1 - x));
}

double Digamma(double x) {
    if (std::isnan(x)) return kNaN;
    if (x >= 8) {
        static constexpr double kCoef[9] = {1.0 / 12,         -1.0 / 120, 1.0 / 252,
                                            -1.0 / 240,       1.0 / 132,  -691.0 / 32760.0,
                                            1.0 / 12,         -3617.0 / 8160.0, 43867.0 / 14364.0};
        const double x2 = x * x;
        double power = x2;
        double result = std::log(x) - 0.5 / x;
        for (double c : kCoef) {
            result -= c / power;
            power *= x2;
        }
        return result;
    }
    return std::log(x + 5.5) + (x + 0.5) / (x + 5.5) - 1 - 1 / x -
           RationalSumSlope(x) / RationalSum(x);
}

namespace {

// 1/x + 0.5/x² + Σ B_2k / x^(2k+1), nine terms; sound for x >= 7.
double TrigammaSeries(double x) {
    static constexpr double kBernoulli[9] = {1.0 / 6,    -1.0 / 30,         1.0 / 42,
                                             -1.0 / 30,  5.0 / 66,          -691.0 / 2730.0,
                                             7.0 / 6,    -3617.0 / 510.0,   43867.0 / 798.0};
    const double x2 = x * x;
    double power = x2 * x;
    double result = 1 / x + 0.5 / x2;
    for (double b : kBernoulli) {
        result += b / power;
        power *= x2;
    }
    return result;
}

}  // namespace

double Trigamma(double x) {
    if (std::isnan(x)) return kNaN;
    if (x >= 7) return TrigammaSeries(x);
    double result = TrigammaSeries(x + 7);
    for (int k = 0; k < 7; ++k) result += 1 / ((x + k) * (x + k));
    return result;
}

double GammaDerivative(double x) { return Digamma(x) * std::exp(LogGamma(x)); }

double GammaSecondDerivative(double x) {
    const double d = Digamma(x);
    return (Trigamma(x) + d * d) * std::exp(LogGamma(x));
}

double BetaFunction(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return kNaN;
    const double s = a < b ? a : b;
    const double l = a < b ? b : a;
    if (l < 100 || s <= 0) return std::exp(LogGamma(a) + LogGamma(b) - LogGamma(a + b));
    if (s + l == kInf) return 0;
    return std::exp(LogBetaLarge(s, l));
}

double BetaDerivA(double a, double b) {
    const double beta = BetaFunction(a, b);
    if (beta == 0) return 0;  // vanishing B: also keeps 0·(inf - inf) out
    return beta * (Digamma(a) - Digamma(a + b));
}

double BetaSecondDerivA(double a, double b) {
    const double beta = BetaFunction(a, b);
    if (beta == 0) return 0;
    const double d = Digamma(a) - Digamma(a + b);
    return beta * (Trigamma(a) - Trigamma(a + b)) + beta * d * d;
}

double LowerIncompleteGamma(double x, double a) {
    if (std::isnan(x) || std::isnan(a)) return kNaN;
    if (x <= 0) return 0;
    if (x == kInf) return std::exp(LogGamma(a));
    if (a + 1 > x) return LowerIncompleteGammaSeries(a, x);
    return LowerIncompleteGammaFraction(a, x);
}

double LowerIncompleteGammaSeries(double a, double x) {
    if (std::isnan(x) || std::isnan(a)) return kNaN;
    if (x == 0) return 0;
    // Σ x^i / (a(a+1)...(a+i)); each term from the previous one, so that
    // neither x^i nor the product can overflow while the terms are small.
    // The stop is relative: an absolute one would drop every term of a sum
    // that is small as a whole (large a).
    double sum = 0;
    double term = 1 / a;
    for (int i = 0; i < 500; ++i) {
        if (i > 0) term *= x / (a + i);
        if (std::fabs(term) <= 1e-15 * std::fabs(sum)) break;
        sum += term;
    }
    // e^(-x)·x^a, through logarithms when either factor leaves the range.
    double factor = std::exp(-x) * std::pow(x, a);
    if (!std::isfinite(factor) || factor == 0) factor = std::exp(a * std::log(x) - x);
    return factor * sum;
}

double LowerIncompleteGammaFraction(double a, double x) {
    if (std::isnan(x) || std::isnan(a)) return kNaN;
    const double complete = std::exp(LogGamma(a));
    if (x == kInf || complete == kInf) return complete;
    constexpr double kFloor = 1e-130;
    constexpr double kEps = 1e-15;
    double b = x + 1 - a;
    double c = 1 / kFloor;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i <= 500; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < kFloor) d = kFloor;
        c = b + an / c;
        if (std::fabs(c) < kFloor) c = kFloor;
        d = 1 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < kEps) break;
    }
    return complete - std::exp(a * std::log(x) - x) * h;
}

double IncompleteBetaFraction(double p, double q, double x) {
    constexpr double kFloor = 1e-130;
    constexpr double kEps = 1e-15;
    auto floored = [](double v) { return std::fabs(v) < kFloor ? kFloor : v; };
    const double qab = p + q;
    const double qap = p + 1;
    const double qam = p - 1;
    double c = 1;
    double d = floored(1 - qab * x / qap);
    d = 1 / d;
    double h = d;
    for (int m = 1; m <= 500; ++m) {
        const int m2 = 2 * m;
        double aa = m * (q - m) * x / ((qam + m2) * (p + m2));
        d = floored(1 + aa * d);
        c = floored(1 + aa / c);
        d = 1 / d;
        h *= d * c;
        aa = -(p + m) * (qab + m) * x / ((p + m2) * (qap + m2));
        d = floored(1 + aa * d);
        c = floored(1 + aa / c);
        d = 1 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < kEps) break;
    }
    return h;
}

double IncompleteBeta(double x, double p, double q) {
    if (std::isnan(x) || std::isnan(p) || std::isnan(q)) return kNaN;
    if (x <= 0) return 0;
    if (x >= 1) return BetaFunction(p, q);
    if (p == kInf || q == kInf) return 0;  // the integrand vanishes on (0, x]
    const double bt = std::exp(p * std::log(x) + q * std::log(1 - x));
    const bool direct = x < (p + 1) / (p + q + 2);
    // A vanishing prefactor needs no fraction, which may not be finite for
    // shapes near overflow.
    if (bt == 0) return direct ? 0 : BetaFunction(p, q);
    if (direct) return bt * IncompleteBetaFraction(p, q, x) / p;
    return BetaFunction(p, q) - bt * IncompleteBetaFraction(q, p, 1 - x) / q;
}

double ExponentialIntegralEn(int n, double x) {
    constexpr double kEuler = 0.577215664901533;
    constexpr int kMaxIter = 100;
    constexpr double kEps = std::numeric_limits<double>::epsilon();
    const double big = std::numeric_limits<double>::max() * kEps;

    if (std::isnan(x)) return kNaN;
    if (n < 0 || x < 0) return 0;
    if (x == 0) return n <= 1 ? kInf : 1.0 / (n - 1);  // E_0, E_1 diverge at 0
    if (x == kInf) return 0;
    if (n == 0) return std::exp(-x) / x;

    if (x > 1) {
        double b = x + n;
        double c = big;
        double d = 1 / b;
        double h = d;
        for (int i = 1; i <= kMaxIter; ++i) {
            const double a = -static_cast<double>(i) * (n - 1 + i);
            b += 2;
            d = 1 / (a * d + b);
            c = b + a / c;
            const double del = c * d;
            h *= del;
            if (std::fabs(del - 1) <= kEps) break;
        }
        // Without convergence the last estimate is still far better than 0.
        return h * std::exp(-x);
    }

    const int nm1 = n - 1;
    double ans = nm1 != 0 ? 1.0 / nm1 : -std::log(x) - kEuler;
    double fact = 1;
    for (int i = 1; i <= kMaxIter; ++i) {
        fact *= -x / i;
        double del;
        if (i != nm1) {
            del = -fact / (i - nm1);
        } else {
            double psi = -kEuler;
            for (int k = 1; k <= nm1; ++k) psi += 1.0 / k;
            del = fact * (-std::log(x) + psi);
        }
        ans += del;
        if (std::fabs(del) < std::fabs(ans) * kEps) break;
    }
    return ans;
}
