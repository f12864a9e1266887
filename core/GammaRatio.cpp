#include "core/GammaRatio.h"

#include "core/SpecialFunctions.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLog2Pi = 1.8378770664093455; // ln(2π)
constexpr int kMaxTerms = 100000;
constexpr double kEps = 1e-16;

// S(a) = ln Γ(a) - (a - ½)ln a + a - ½ln(2π), eight terms of Stirling's
// series; below 1e-17 relative for a >= 10.
double StirlingTail(double a)
{
    static constexpr double kCoef[8] = {1.0 / 12,          -1.0 / 360, 1.0 / 1260,
                                        -1.0 / 1680,       1.0 / 1188, -691.0 / 360360.0,
                                        1.0 / 156,         -3617.0 / 122400.0};
    const double a2 = a * a;
    double power = a;
    double sum = 0;
    for (double c : kCoef) {
        sum += c / power;
        power *= a2;
    }
    return sum;
}

// Σ x^n / ((a+1)...(a+n)), so that P = e^prefix · sum / a.
double LowerSeries(double a, double x)
{
    double sum = 1;
    double term = 1;
    for (int n = 1; n < kMaxTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (term <= kEps * sum)
            break;
    }
    return sum;
}

// Γ(a, x) / (x^a e^-x) by Lentz's method, for x >= a + 1.
double UpperFraction(double a, double x)
{
    constexpr double kFloor = 1e-300;
    double b = x + 1 - a;
    double c = 1 / kFloor;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < kMaxTerms; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < kFloor)
            d = kFloor;
        c = b + an / c;
        if (std::fabs(c) < kFloor)
            c = kFloor;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < kEps)
            break;
    }
    return h;
}

// The lower quantile of the standard normal law to about 5e-4 (Abramowitz
// and Stegun 26.2.23); only a starting point here.
double RoughNormalQuantile(double p)
{
    const double q = p < 0.5 ? p : 1 - p;
    const double r = std::sqrt(-2 * std::log(q));
    const double z = r - (2.515517 + r * (0.802853 + r * 0.010328)) /
                             (1 + r * (1.432788 + r * (0.189269 + r * 0.001308)));
    return p < 0.5 ? -z : z;
}

// Q(a, x) when upper, else P(a, x), for 0 < x < inf; the prefactor e^prefix
// is stored in factor for the caller.
double Ratio(const GammaShape& shape, double x, bool upper, double* factor)
{
    const double a = shape.Shape();
    if (a == 1) {
        const double Q = std::exp(-x);
        *factor = x * Q;
        return upper ? Q : -std::expm1(-x);
    }
    *factor = std::exp(shape.LogPrefix(x));
    if (x < a + 1) {
        const double P = *factor * LowerSeries(a, x) / a;
        return upper ? 1 - P : P;
    }
    const double Q = *factor * UpperFraction(a, x);
    return upper ? Q : 1 - Q;
}

} // namespace

GammaShape::GammaShape(double a)
    : a_(a), constant_(a < 10 ? -LogGamma(a) : 0.5 * (std::log(a) - kLog2Pi) - StirlingTail(a))
{
}

double GammaShape::LogPrefix(double x) const
{
    if (std::isnan(a_) || std::isnan(x))
        return kNaN;
    if (x <= 0 || x == kInf)
        return -kInf;
    if (a_ < 10)
        return a_ * std::log(x) - x + constant_;
    const double y = (x - a_) / a_;
    return -a_ * (y - std::log1p(y)) + constant_;
}

double GammaShape::LogDensity(double x) const
{
    if (a_ < 10 && x > 0 && x < kInf) // one logarithm instead of two
        return (a_ - 1) * std::log(x) - x + constant_;
    return LogPrefix(x) - std::log(x);
}

double GammaShape::P(double x) const
{
    if (std::isnan(a_) || std::isnan(x))
        return kNaN;
    if (x <= 0)
        return 0;
    if (x == kInf)
        return 1;
    double factor;
    return Ratio(*this, x, false, &factor);
}

double GammaShape::Q(double x) const
{
    if (std::isnan(a_) || std::isnan(x))
        return kNaN;
    if (x <= 0)
        return 1;
    if (x == kInf)
        return 0;
    double factor;
    return Ratio(*this, x, true, &factor);
}

double GammaLogPrefix(double a, double x) { return GammaShape(a).LogPrefix(x); }
double GammaLogDensity(double a, double x) { return GammaShape(a).LogDensity(x); }
double GammaRatioP(double a, double x) { return GammaShape(a).P(x); }
double GammaRatioQ(double a, double x) { return GammaShape(a).Q(x); }

void GammaRatioDerivativesA(double a, double x, double* first, double* second)
{
    *first = 0;
    *second = 0;
    if (std::isnan(a) || std::isnan(x)) {
        *first = *second = kNaN;
        return;
    }
    if (x <= 0 || x == kInf)
        return;
    const double lx = std::log(x);
    if (x > a + 1) {
        const double Q = GammaRatioQ(a, x);
        if (Q < 1e-30) {
            // Far in the upper tail the whole sum would take about x terms;
            // what is left of the derivative is below 1e-29 anyway.
            const double w = lx - Digamma(a);
            *first = -Q * w;
            *second = -Q * (w * w - Trigamma(a));
            return;
        }
    }
    // Terms e^-x x^(a+n) / Γ(a+n+1); the first is e^prefix / a.
    double term = std::exp(GammaLogPrefix(a, x)) / a;
    if (term == 0)
        return; // P itself is below the smallest double
    // w = ln x - ψ(a+n+1) falls by 1/(a+n+1) a term; it is carried with a
    // compensation, or the rounding of some x steps would dominate a
    // derivative that nearly vanishes (P close to 1).
    double w = lx - Digamma(a + 1);
    double wLow = 0;
    double psi1 = Trigamma(a + 1);
    double sum = 0, s1 = 0, s2 = 0;
    for (int n = 0; n < kMaxTerms; ++n) {
        const double weight = w + wLow;
        sum += term;
        s1 += term * weight;
        s2 += term * (weight * weight - psi1);
        const double next = a + n + 1;
        const double ratio = x / next;
        term *= ratio;
        const double drop = -1 / next;
        const double wNew = w + drop;
        wLow += (w - wNew) + drop;
        w = wNew;
        psi1 -= 1 / (next * next);
        // Past the largest term the rest is below a geometric tail.
        if (ratio < 1 && term / (1 - ratio) <= kEps * 0.1 * sum)
            break;
    }
    *first = s1;
    *second = s2;
}

double GammaRatioLogInverse(double a, double p) { return GammaShape(a).LogInverse(p); }

double GammaShape::LogInverse(double p) const
{
    const double a = a_;
    if (std::isnan(a) || std::isnan(p))
        return kNaN;
    if (p <= 0)
        return -kInf;
    if (p >= 1)
        return kInf;
    const bool upper = p > 0.5;
    const double q = 1 - p; // exact for p > 1/2, where it is used
    if (a == 1)
        return std::log(upper ? -std::log(q) : -std::log1p(-p));

    double s;
    double c = 0;
    if (a > 1) {
        const double z = RoughNormalQuantile(p);
        c = 1 - 1 / (9 * a) + z / (3 * std::sqrt(a));
    }
    if (c > 0) {
        s = std::log(a) + 3 * std::log(c);
    } else {
        // P(a, x) = x^a/Γ(a+1)·(1 - a·x/(a+1) + ...) for small x. ln Γ(a+1)
        // directly: for small a, ln Γ(a) + ln a would cancel, and the
        // division by a magnifies what is lost.
        s = (std::log(p) + LogGamma(a + 1)) / a;
        if (!upper && std::exp(s) < 1e-17 * (a + 1))
            return s; // the correction is below the last digit
        if (s >= 0) {
            // Q(a, x) = x^(a-1) e^-x / Γ(a)·(1 + ...) for large x.
            const double t1 = std::fmax(1.0, -std::log(q) - LogGamma(a));
            s = std::log(std::fmax(1.0, t1 + (a - 1) * std::log(t1)));
        }
    }

    for (int iteration = 0; iteration < 40; ++iteration) {
        const double t = std::exp(s);
        // dP/d(ln x) = x^a e^-x / Γ(a), the prefactor; its own
        // log-derivative is a - x.
        double slope = 0;
        const double diff = upper ? q - Ratio(*this, t, true, &slope) : Ratio(*this, t, false, &slope) - p;
        if (diff == 0)
            break;
        if (!(slope > 0) || !std::isfinite(slope)) {
            s -= diff > 0 ? 1 : -1; // off the scale: walk back into it
            continue;
        }
        const double newton = diff / slope;
        const double denominator = 1 - 0.5 * newton * (a - t);
        const bool halley = denominator > 0.5;
        double step = halley ? newton / denominator : newton;
        step = std::fmax(-1.0, std::fmin(1.0, step));
        s -= step;
        // A Halley step of d leaves an error of about a·d^3 (the width of P
        // in ln x is 1/sqrt(a)): below 1e-17 for the bound here, so no
        // further evaluation is needed. A Newton step leaves about a·d^2.
        const double bound = halley ? 2e-6 / std::fmax(1.0, std::cbrt(a)) : 3e-9 / std::fmax(1.0, std::sqrt(a));
        if (std::fabs(step) <= std::fmax(bound, 4e-16 * std::fabs(s)))
            break;
    }
    return s;
}
