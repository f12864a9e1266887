#include "core/IncompleteIntegrals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/NumericsLog.h"
#include "core/Quadrature.h"
#include "core/SpecialFunctions.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Tolerance of the derivatives that go through the Simpson rule.
constexpr double kDerivativeEps = 1e-8;
constexpr int kBetaSeriesTerms = 20;
constexpr int kGammaSeriesTerms = 250;
constexpr int kGammaMaxPieces = 2000;
// The beta split (for q up to 21): Simpson above, series plus remainder below.
constexpr double kBetaSplit = 0.1;

double LogPower(double t, int k) {
    if (k == 0) return 1;
    const double l = std::log(t);
    return k == 1 ? l : l * l;
}

// t^(p-1)·((1-t)^(q-1) - Σ_{i=0..n} b_i(-t)^i)·(ln t)^k on (0, 1), where
// b_i is the binomial coefficient of q - 1 over i.
double BetaRemainder(double t, double p, double q, int n, int k) {
    if (!(t > 0 && t < 1)) return 0;
    double sum = 1;
    double product = 1;
    double factorial = 1;
    double sign = 1;
    for (int i = 1; i <= n; ++i) {
        product *= (q - i) * t;
        factorial *= i;
        sign = -sign;
        sum += sign * product / factorial;
    }
    return std::pow(t, p - 1) * (std::pow(1 - t, q - 1) - sum) * LogPower(t, k);
}

// ∫_0^x t^(b-1)(ln t)^k dt divided by x^b, with l = ln x.
double PowerLogMoment(double b, double l, int k) {
    switch (k) {
        case 0: return 1 / b;
        case 1: return (l - 1 / b) / b;
        default: return (l * l - 2 * (l - 1 / b) / b) / b;
    }
}

// t^(p-1)(1-t)^(q-1)·(ln t)^I·(ln(1-t))^J on (0, 1), 0 elsewhere: the
// integrands of the beta log moments and derivatives, with p and q passed
// through as the Romberg scheme wants them.
template <int I, int J>
double BetaLogWeight(double p, double q, double t) {
    if (!(t > 0 && t < 1)) return 0;
    double v = std::pow(t, p - 1) * std::pow(1 - t, q - 1);
    if constexpr (I > 0) {
        const double l = std::log(t);
        v *= I == 1 ? l : l * l;
    }
    if constexpr (J > 0) {
        const double m = std::log1p(-t);
        v *= J == 1 ? m : m * m;
    }
    return v;
}

using BetaWeight = double (*)(double, double, double);
// By the power k = 0, 1, 2 of ln t, and of ln(1 - t).
constexpr BetaWeight kLogTWeights[3] = {BetaLogWeight<0, 0>, BetaLogWeight<1, 0>, BetaLogWeight<2, 0>};
constexpr BetaWeight kLog1mTWeights[3] = {BetaLogWeight<0, 0>, BetaLogWeight<0, 1>, BetaLogWeight<0, 2>};

// t^(p-1)(1-t)^(q-1)(ln t)^k, for the Simpson rule.
double BetaWeighted(double t, double p, double q, int k) { return kLogTWeights[k](p, q, t); }

// ∫_lo^hi of weight(p, q, 1 - s) ds by the open Romberg scheme, whose
// substitution crowds the points at lo, that is at t = 1 - lo.
double RombergMirrored(BetaWeight weight, double p, double q, double lo, double hi) {
    auto mirrored = [weight](double pp, double qq, double s) { return weight(pp, qq, 1 - s); };
    return RombergOpen(mirrored, p, q, lo, hi);
}

// Whether the piece over [0.5, x] of t^(p-1)(1-t)^(q-1)·w(t), |w| <= wmax
// there, is below the last digit of `lower`. For q > 1 and p <= q the beta
// integrand falls from 0.5 on, so the piece is at most (x - 0.5)·f(0.5)·wmax.
// For large q it is far below (0.5^q), and the Romberg scheme would spend
// all its stages resolving a relative tolerance on nothing.
bool UpperPieceNegligible(double x, double p, double q, double wmax, double lower) {
    if (!(q > 1 && p <= q)) return false;
    const double bound = (x - 0.5) * std::pow(0.5, p + q - 2) * wmax;
    return bound <= 1e-17 * std::fabs(lower);
}

// Bound of the Romberg weights on [0.5, x]: |ln t| <= ln 2, |ln(1-t)| <= |ln(1-x)|.
double RombergWeightBound(double x) {
    const double w = std::max(std::log(2.0), -std::log1p(-x));
    return w * w;
}

// The open Romberg integral over [0, x], 0 < x < 1. Its substitution
// crowds the points at the lower bound only, so above 0.5 the piece [0.5, x]
// is integrated mirrored (s = 1 - t), with its steep end near 1 as the lower
// bound: for x near 1 a single run over [0, x] needs all 17 stages (3^16
// evaluations, over a second) and still misses digits.
double RombergToX(BetaWeight weight, double x, double p, double q) {
    if (x <= 0.5) return RombergOpen(weight, p, q, 0, x);
    const double lower = RombergOpen(weight, p, q, 0, 0.5);
    if (UpperPieceNegligible(x, p, q, RombergWeightBound(x), lower)) return lower;
    return lower + RombergMirrored(weight, p, q, 1 - x, 0.5);
}

// ∫_0^x t^(p-1)(1-t)^(q-1)(ln t)^k dt for 0 < x < 1.
// Up to 0.5: the binomial series of (1-t)^(q-1) integrated term by term
// below a split point, plus the Simpson rule on what the series leaves, for
// every p: t^(p-1) is not smooth at 0 unless p is an integer, and 160
// Simpson panels over it miss digits (2e-5 at p = 1.5). The split is 0.1,
// or 2/(q-1) for large q: the series terms grow like ((q-1)t)^N/N! and 20 of
// them at 0.1 give nonsense once q passes about 100 (the Student law of 1000
// degrees of freedom). Above the split the Simpson rule runs on pieces that
// double in width, over which t^(p-1) changes by a fixed factor: one rule
// over [0.1, 0.5] misses its tolerance for small p (1.7e-7 at p = 0.05).
// Above 0.5 the rest is added by the mirrored Romberg scheme, which copes
// with (1-t)^(q-1) steep or singular near 1 where the Simpson rule does not.
void BetaLowerIntegral(double* out, double x, double p, double q, int k, double eps, int* status) {
    *out = 0;
    *status = kQuadratureMet;
    if (k == 0 && p == 1) {
        *out = (1 - std::pow(1 - x, q)) / q;
        return;
    }
    if (x > 0.5) {
        BetaLowerIntegral(out, 0.5, p, q, k, eps, status);
        const double wmax = k == 0 ? 1.0 : std::pow(std::log(2.0), k);
        if (UpperPieceNegligible(x, p, q, wmax, *out)) return;
        if (k == 0 && q < 1) {
            // Singular at 1, and x may sit within 1e-16 of it (the Student
            // law far out in the tail), where the Romberg scheme cannot
            // resolve s^(q-1) from its lower bound: mirrored, the piece is
            // the difference of two integrals from 0 whose singular end the
            // series takes.
            double half = 0;
            double rest = 0;
            int halfStatus = kQuadratureMet;
            int restStatus = kQuadratureMet;
            BetaLowerIntegral(&half, 0.5, q, p, 0, eps, &halfStatus);
            BetaLowerIntegral(&rest, 1 - x, q, p, 0, eps, &restStatus);
            *out += half - rest;
            *status = std::max({*status, halfStatus, restStatus});
            return;
        }
        *out += RombergMirrored(kLogTWeights[k], p, q, 1 - x, 0.5);
        return;
    }
    const double e3 = eps / 3;
    const double split = std::fabs(q - 1) > 20 ? 2 / std::fabs(q - 1) : kBetaSplit;
    double upper = 0;
    if (x > split) {
        std::vector<double> cuts{split};
        while (cuts.back() < x) cuts.push_back(std::min(x, 2 * cuts.back()));
        const int pieces = static_cast<int>(cuts.size()) - 1;
        for (int i = 0; i < pieces; ++i) {
            double piece = 0;
            int pieceStatus = kQuadratureMet;
            IntegrateSimpson(&piece, cuts[i], cuts[i + 1], e3 / pieces,
                             [&](double t) { return BetaWeighted(t, p, q, k); }, &pieceStatus);
            upper += piece;
            *status = std::max(*status, pieceStatus);
        }
        x = split;
    }
    const double l = std::log(x);
    double power = std::pow(x, p);
    double sum = power * PowerLogMoment(p, l, k);
    double binomial = 1;
    double factorial = 1;
    double sign = 1;
    int n = 1;
    for (;; ++n) {
        power *= x;
        binomial *= q - n;
        factorial *= n;
        sign = -sign;
        const double term = sign * binomial * power / factorial * PowerLogMoment(n + p, l, k);
        sum += term;
        if (std::fabs(term) <= e3 || n == kBetaSeriesTerms) break;
    }
    double remainder = 0;
    int remainderStatus = kQuadratureMet;
    IntegrateSimpson(&remainder, 0, x, e3, [&](double t) { return BetaRemainder(t, p, q, n, k); },
                     &remainderStatus);
    *status = std::max(*status, remainderStatus);
    *out = sum + remainder + upper;
}

// Shared prologue of the three beta integrals. Returns false when the call
// is already answered: a reversed interval (logged by the Simpson rule) or
// an empty one.
bool PrepareBetaBounds(double* out, double* lo, double* hi, double eps, int* status) {
    *out = 0;
    *status = kQuadratureMet;
    if (!(*hi >= *lo)) {
        IntegrateSimpson(out, *lo, *hi, eps, [](double) { return 0.0; }, status);
        return false;
    }
    // The integrand is 0 outside [0, 1].
    *lo = std::max(*lo, 0.0);
    *hi = std::min(*hi, 1.0);
    if (!(*hi > *lo)) {
        *status = kQuadratureNoInterval;
        return false;
    }
    return true;
}

// ∫ (ln t)^k over [0, t] for k = 0, 1, 2: t, t ln t - t and
// t ln² t - 2t ln t + 2t.
double LogAntiderivative(double t, int k) {
    if (t == 0 || k == 0) return t;
    const double l = std::log(t);
    return k == 1 ? t * l - t : t * l * l - 2 * t * l + 2 * t;
}

// ∫_0^1 t^(p-1)(1-t)^(q-1)(ln t)^k dt, k = 0, 1, 2: B, B·d and
// B·(d² + ψ'(p) - ψ'(p+q)) with d = ψ(p) - ψ(p+q).
double CompleteBetaLogMoment(double p, double q, int k) {
    const double beta = BetaFunction(p, q);
    if (beta == 0 || k == 0) return beta;
    const double d = Digamma(p) - Digamma(p + q);
    return k == 1 ? beta * d : beta * (d * d + Trigamma(p) - Trigamma(p + q));
}

// ∫_lo^hi t^(p-1)(1-t)^(q-1)(ln t)^k dt, k = 0, 1, 2.
void BetaLogMoment(double* out, double lo, double hi, double p, double q, int k, double eps, int* status) {
    if (!PrepareBetaBounds(out, &lo, &hi, eps, status)) return;
    if (lo != 0 && hi != 1) {
        IntegrateSimpson(out, lo, hi, eps, [&](double t) { return BetaWeighted(t, p, q, k); }, status);
        return;
    }
    if (p == 1 && q == 1) {
        *out = LogAntiderivative(hi, k) - LogAntiderivative(lo, k);
        return;
    }
    if (lo == 0 && hi == 1) {
        *out = CompleteBetaLogMoment(p, q, k);
        return;
    }
    if (hi == 1) {
        // Without the log weight, ∫_lo^1 of (p, q) is ∫_0^(1-lo) of (q, p).
        if (k == 0) {
            BetaLowerIntegral(out, 1 - lo, q, p, 0, eps, status);
            return;
        }
        // Up to 1, where (1-t)^(q-1) may be singular: the mirrored Romberg
        // scheme from a lower bound at or above 0.5, else the complete
        // moment less the part below lo.
        if (lo >= 0.5) {
            *out = RombergMirrored(kLogTWeights[k], p, q, 0, 1 - lo);
            return;
        }
        BetaLowerIntegral(out, lo, p, q, k, eps, status);
        *out = CompleteBetaLogMoment(p, q, k) - *out;
        return;
    }
    BetaLowerIntegral(out, hi, p, q, k, eps, status);
}

// The k-th derivative (k = 1, 2) of B_x(p, q) by p.
double BetaDerivByP(double x, double p, double q, int k) {
    if (std::isnan(x) || std::isnan(p) || std::isnan(q)) return kNaN;
    if (x <= 0) return 0;
    if (x >= 1) return k == 1 ? BetaDerivA(p, q) : BetaSecondDerivA(p, q);
    if (p > 1) return RombergToX(kLogTWeights[k], x, p, q);
    double out = 0;
    int status = 0;
    BetaLogMoment(&out, 0, x, p, q, k, kDerivativeEps, &status);
    return out;
}

// The k-th derivative (k = 1, 2) of B_x(p, q) by q.
double BetaDerivByQ(double x, double p, double q, int k) {
    if (std::isnan(x) || std::isnan(p) || std::isnan(q)) return kNaN;
    if (x <= 0) return 0;
    const double complete = k == 1 ? BetaDerivA(q, p) : BetaSecondDerivA(q, p);
    if (x >= 1) return complete;
    // The mirror below subtracts from the complete derivative (near -1/q²
    // for k = 1) an integral that goes through the Simpson rule unless 1 - x
    // is within the series' reach: only its absolute error would survive
    // (1.7e-7 at q = 0.05, x = 0.5). Directly, [0, 0.5] is smooth whatever q
    // and the mirrored Romberg piece starts at 1 - x, clear of the
    // singularity.
    if (q > 1 || 1 - x > kBetaSplit) return RombergToX(kLog1mTWeights[k], x, p, q);
    // B_x(p, q) = B(p, q) - B_(1-x)(q, p)
    return complete - BetaDerivByP(1 - x, q, p, k);
}

// ---- gamma ----

// t^(a-1)·e^(-t)·(ln t)^k with the log messages of bl1gam / bl2gam.
double GammaWeighted(double t, double a, int k) {
    if (t == 0) {
        if (a < 1) {
            LogNumericsFault(k == 1 ? "bl1gam: arg = zero and parametr < 1."
                                    : "bl2gam: arg = zero and parametr < 1.");
        }
        return 0;
    }
    if (!(t > 0)) {
        LogNumericsFault(k == 1 ? "bl1gam: arg lt zero" : "bl2gam: arg lt zero");
        return 0;
    }
    return std::pow(t, a - 1) * std::exp(-t) * LogPower(t, k);
}

// t^(a-1)·(e^(-t) - Σ_{i=0..n} (-t)^i/i!)·(ln t)^k for t > 0, else 0.
double GammaRemainder(double t, double a, int n, int k) {
    if (!(t > 0)) return 0;
    double sum = 1;
    double term = 1;
    for (int i = 1; i <= n; ++i) {
        term *= -t / i;
        sum += term;
    }
    return std::pow(t, a - 1) * (std::exp(-t) - sum) * LogPower(t, k);
}

// ∫_0^x t^(a-1)·e^(-t)·(ln t)^k dt, k = 1, 2.
// Below min(x, 1): the series of e^(-t) integrated term by term, plus the
// Simpson rule on what it leaves. Above 1: the Simpson rule in pieces that
// follow the scale of the integrand, up to the point beyond which it no
// longer counts. A single 160-panel Simpson
// over [0, x] misses the non-smooth t^(a-1)·ln t at 0 for a just above 1, and
// any wide range, by up to 100%.
void GammaLogMoment(double* out, double a, double x, int k, double eps, int* status) {
    *out = 0;
    *status = kQuadratureMet;
    if (!(x > 0)) {
        *status = kQuadratureNoInterval;
        return;
    }
    if (x == kInf) {
        *out = k == 1 ? GammaDerivative(a) : GammaSecondDerivative(a);
        return;
    }
    auto weighted = [&](double t) { return GammaWeighted(t, a, k); };
    double upper = 0;
    if (x > 1) {
        // Pieces over which ln(t^(a-1)·e^(-t)) changes by about 2 at most
        // (never wider than the bulk, √a), up to where the integrand is below
        // e^-40 of its peak; 160 panels then hold each piece to ~1e-10.
        const double bulk = std::max(1.0, std::sqrt(a));
        const double end = std::min(x, std::max(a, 1.0) + 10 * bulk + 40);
        const double narrowest = (end - 1) / kGammaMaxPieces;
        std::vector<double> cuts{1.0};
        while (cuts.back() < end) {
            const double t = cuts.back();
            const double slope = std::fabs((a - 1) / t - 1);
            double width = slope > 2 / bulk ? 2 / slope : bulk;
            width = std::max(width, narrowest);
            cuts.push_back(std::min(end, t + width));
        }
        const int pieces = static_cast<int>(cuts.size()) - 1;
        for (int i = 0; i < pieces; ++i) {
            double piece = 0;
            int pieceStatus = kQuadratureMet;
            IntegrateSimpson(&piece, cuts[i], cuts[i + 1], eps / 2 / pieces, weighted, &pieceStatus);
            upper += piece;
            *status = std::max(*status, pieceStatus);
        }
    }
    const double y = std::min(x, 1.0);
    // Σ (-1)^n/n! ∫_0^y t^(a+n-1)(ln t)^k dt: every term up to the last digit,
    // so that the remainder left to the Simpson rule is below its notice.
    const double e4 = eps / 4;
    const double l = std::log(y);
    double power = std::pow(y, a);
    double factorial = 1;
    double sign = 1;
    double sum = power * PowerLogMoment(a, l, k);
    int n = 1;
    for (;; ++n) {
        factorial *= n;
        power *= y;
        sign = -sign;
        const double term = sign * power / factorial * PowerLogMoment(n + a, l, k);
        sum += term;
        const bool small = std::fabs(term) <= e4 && std::fabs(term) <= 1e-17 * std::fabs(sum);
        if (small || n == kGammaSeriesTerms) break;
    }
    double remainder = 0;
    int remainderStatus = kQuadratureMet;
    IntegrateSimpson(&remainder, 0, y, e4, [&](double t) { return GammaRemainder(t, a, n, k); },
                     &remainderStatus);
    *status = std::max(*status, remainderStatus);
    *out = sum + remainder + upper;
}

}  // namespace

void BetaIntegral(double* out, double lo, double hi, double p, double q, double eps, int* status) {
    BetaLogMoment(out, lo, hi, p, q, 0, eps, status);
}

void BetaLogIntegral(double* out, double lo, double hi, double p, double q, double eps, int* status) {
    BetaLogMoment(out, lo, hi, p, q, 1, eps, status);
}

void BetaLogSquareIntegral(double* out, double lo, double hi, double p, double q, double eps, int* status) {
    BetaLogMoment(out, lo, hi, p, q, 2, eps, status);
}

double IncompleteBetaDerivP(double x, double p, double q) { return BetaDerivByP(x, p, q, 1); }
double IncompleteBetaDerivPP(double x, double p, double q) { return BetaDerivByP(x, p, q, 2); }
double IncompleteBetaDerivQ(double x, double p, double q) { return BetaDerivByQ(x, p, q, 1); }
double IncompleteBetaDerivQQ(double x, double p, double q) { return BetaDerivByQ(x, p, q, 2); }

double IncompleteBetaDerivPQ(double x, double p, double q) {
    if (std::isnan(x) || std::isnan(p) || std::isnan(q)) return kNaN;
    if (x <= 0) return 0;
    if (x >= 1) {
        // ∂²B/∂p∂q = B·((ψ(p) - ψ(p+q))(ψ(q) - ψ(p+q)) - ψ'(p+q))
        const double beta = BetaFunction(p, q);
        if (beta == 0) return 0;
        const double dpq = Digamma(p + q);
        return beta * ((Digamma(p) - dpq) * (Digamma(q) - dpq) - Trigamma(p + q));
    }
    return RombergToX(BetaLogWeight<1, 1>, x, p, q);
}

void GammaLogIntegral(double* out, double a, double x, double eps, int* status) {
    GammaLogMoment(out, a, x, 1, eps, status);
}

void GammaLogSquareIntegral(double* out, double a, double x, double eps, int* status) {
    GammaLogMoment(out, a, x, 2, eps, status);
}

double IncompleteGammaDerivA(double x, double a) {
    if (std::isnan(x) || std::isnan(a)) return kNaN;
    if (x <= 0) return 0;
    if (x == kInf) return GammaDerivative(a);
    if (a > x) {
        double out = 0;
        int status = 0;
        GammaLogIntegral(&out, a, x, kDerivativeEps, &status);
        return out;
    }
    // Central difference of γ. A step of 1e-10 would leave only the six
    // digits that rounding spares; this one keeps both the truncation
    // (h²) and the rounding (1e-16/h) near 1e-10.
    const double h = 1e-5 * std::min(a, 1.0);
    return (LowerIncompleteGamma(x, a + h) - LowerIncompleteGamma(x, a - h)) / (2 * h);
}

double IncompleteGammaDerivAA(double x, double a) {
    if (std::isnan(x) || std::isnan(a)) return kNaN;
    if (x <= 0) return 0;
    double out = 0;
    int status = 0;
    GammaLogSquareIntegral(&out, a, x, kDerivativeEps, &status);
    return out;
}

double bl1gam(double t, double a) { return GammaWeighted(t, a, 1); }

double bl2gam(double t, double a) { return GammaWeighted(t, a, 2); }
