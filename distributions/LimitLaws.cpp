#include "distributions/LimitLaws.h"

#include "core/Quadrature.h"
#include "core/SpecialFunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The standard normal distribution function and its upper tail, through the
// complementary error function so that tails keep their relative precision.
double NormalCdf(double x) { return 0.5 * std::erfc(-x * 0.70710678118654752440); }
double NormalTail(double x) { return 0.5 * std::erfc(x * 0.70710678118654752440); }

}  // namespace

double KolmogorovCdf(double x) {
    if (x < 0.2) return 0;
    double s = 1;
    for (int k = 1;; ++k) {
        const double t = 2 * std::exp(-2.0 * k * k * x * x);
        if (!(std::fabs(t) > 1e-7)) break;
        s += (k % 2 == 0) ? t : -t;
    }
    return s;
}

double CensoredKolmogorovTerm(double x, int k, double t) {
    const double a = x / std::sqrt(t * (1 - t));
    const double u = 2 * k * x * std::sqrt((1 - t) / t);
    const double factor = (k % 2 == 0 ? 1.0 : -1.0) * std::exp(-2.0 * k * k * x * x);
    return factor * (NormalCdf(u + a) - NormalCdf(u - a));
}

double CensoredKolmogorovCdf(double x, double t) {
    if (t > 1 || t <= 0) return 0;
    // The series runs over all integers k; T_-k = T_k, hence the doubled
    // terms. At t = 1 every difference of Φ is 1 and this is K(x).
    double s = CensoredKolmogorovTerm(x, 0, t);
    double h = 2 * CensoredKolmogorovTerm(x, 1, t);
    double l = 2 * CensoredKolmogorovTerm(x, 2, t);
    for (int k = 3; std::fabs(l - h) > 1e-6; ++k) {
        s += h;
        h = l;
        l = 2 * CensoredKolmogorovTerm(x, k, t);
    }
    return s < 0 ? 0 : s;
}

double BesselQuarterDifference(double z) {
    const double y = z / 2;
    const double y2 = y * y;
    const double e = std::exp(-z);
    double A = std::pow(y, -0.25) * e;
    double B = std::pow(y, 0.25) * e;
    double f = 1;
    double G1 = GammaFunction(0.75);
    double G2 = GammaFunction(1.25);
    double tA = A / f / G1;
    double tB = B / f / G2;
    double sA = tA;
    double sB = tB;
    for (int j = 1; std::fabs(tA) > 1e-12 && std::fabs(tB) > 1e-12; ++j) {
        f *= j;
        G1 *= j - 0.25;
        G2 *= j + 0.25;
        A *= y2;
        B *= y2;
        tA = A / f / G1;
        tB = B / f / G2;
        sA += tA;
        sB += tB;
    }
    return sA - sB;
}

double CramerMisesLimitCdf(double S) {
    // Below this the powers of the Bessel series leave the double range
    // before their terms become small, while the law itself is below 1e-20.
    constexpr double kNegligibleBelow = 0.0025;
    if (S <= 0 || S < kNegligibleBelow) return 0;
    if (S >= 2.48) return 1;
    double c = 1 / std::sqrt(2 * S);
    double g = 0.5;
    double term = c * BesselQuarterDifference(1 / (16 * S));
    double sum = term;
    for (int j = 1; std::fabs(term) > 1e-12; ++j) {
        c = c * g / j;
        g += 1;
        const double m = 4.0 * j + 1;
        term = std::sqrt(m) * c * BesselQuarterDifference(m * m / (16 * S));
        sum += term;
    }
    // The terms' rounding (about 1e-12) can carry a sum that should be
    // nearly 0 below it.
    return sum < 0 ? 0 : (sum > 1 ? 1 : sum);
}

double AndersonDarlingIntegral(double A, double B) {
    // For B <= 0 the integral diverges.
    if (!(B > 0)) return HUGE_VAL;
    const auto integrand = [A, B](double y) {
        const double w = y * y + 1;
        return std::exp(A / w - B * w);
    };
    double total = 0;
    double piece = 0;
    int status = 0;
    double lo = 0;
    for (int i = 1;; ++i) {
        const double hi = 0.1 * i;
        piece = 0;
        IntegrateSimpson(&piece, lo, hi, 1e-12, integrand, &status);
        total += piece;
        if (!(piece > 1e-12)) break;
        lo = hi;
    }
    return total;
}

double AndersonDarlingLimitCdf(double S) {
    if (S <= 0) return 0;
    if (S >= 13.18) return 1;
    double c = 2.506628274631 / S;  // sqrt(2 pi) / S
    double g = 0.5;
    const double q = 9.86960440108936 / (8 * S);  // pi^2 / (8 S)
    double sign = 1;
    double term = c * AndersonDarlingIntegral(S * 0.125, q);
    double sum = term;
    for (int j = 1; std::fabs(term) > 1e-12; ++j) {
        sign = -sign;
        c = c * g / j;
        g += 1;
        const double m = 4.0 * j + 1;
        term = m * sign * c * AndersonDarlingIntegral(S * 0.125, m * m * q);
        sum += term;
    }
    return sum;
}

double RenyiLimitTerm(double x, int k) {
    constexpr long double kPiSquare = 9.869604401089358;
    const long double m = 2.0L * k + 1;
    const long double e = std::exp(-m * m * kPiSquare / (8.0L * x * x));
    return static_cast<double>((k % 2 == 0 ? 1 : -1) / m * e);
}

double RenyiLimitCdf(double x) {
    if (!(x > 0)) return std::isnan(x) ? x : 0;
    if (x > 3) {
        // The theta series below sums to 1 minus a tail it can no longer
        // resolve; the dual series gives the tail itself.
        double tail = 0;
        for (int k = 0;; ++k) {
            const double q = NormalTail((2.0 * k + 1) * x);
            tail += (k % 2 == 0) ? q : -q;
            if (!(q > 1e-20 * tail)) break;
        }
        return 1 - 4 * tail;
    }
    // The terms fall faster than geometrically; summed until they no longer
    // change the sum, so that the far left tail keeps its digits (F(0.19) is
    // 1.8e-15).
    double s = RenyiLimitTerm(x, 0);
    for (int k = 1;; ++k) {
        const double term = RenyiLimitTerm(x, k);
        s += term;
        if (!(std::fabs(term) > 1e-17 * std::fabs(s))) break;
    }
    return s * 4 * 0.31830988618379068;
}

std::optional<std::uint64_t> BinomialCoefficient64(std::int64_t r, std::int64_t n) {
    if (n < 0) return std::nullopt;
    std::uint64_t c = static_cast<std::uint64_t>(n);
    for (std::int64_t i = 2; i <= r; ++i) {
        // C(n, i - 1) (n - i + 1) is a multiple of i; the product is formed in
        // 128 bits so that only a result beyond 64 bits fails.
        const unsigned __int128 next = static_cast<unsigned __int128>(c) *
                                       static_cast<std::uint64_t>(std::max<std::int64_t>(n - i + 1, 0)) /
                                       static_cast<std::uint64_t>(i);
        if (next > UINT64_MAX) return std::nullopt;
        c = static_cast<std::uint64_t>(next);
        if (c == 0) break;
    }
    return c;
}

namespace {

// Up to this size the exact law is summed; beyond it the first-passage sum
// (one term per level, about 20 ns each) gives way to the limit law.
constexpr int kRenyiExactLargest = 100000;

// The first-passage terms of RenyiExactSides: ln of term r, with ln C(n, r)
// carried along by the caller.
struct RenyiPassage {
    double n, x, logX, nLog1x;
    double LogTerm(int r, double logCoefficient) const {
        const double rn = r / n;
        const double rest = r < n ? (n - r) * std::log1p(-rn) : 0.0;
        return logCoefficient + logX + (r - 1) * std::log(x + rn) + rest - nLog1x;
    }
};

}  // namespace

RenyiSides RenyiExactSides(double x, int n, double a) {
    if (std::isnan(x) || std::isnan(a)) return {NAN, NAN};
    if (x <= 0 || n < 1) return {0, 1};
    const double dn = n;
    const double M = ((1 + x) * a - x) * dn;
    if (!(M > 0)) return {1, 0};
    if (n > kRenyiExactLargest) {
        // sqrt(n) R tends to the largest value of a Brownian motion over
        // [0, a / (1 - a)]: 2 Phi(y sqrt((1 - a) / a)) - 1.
        const double z = x * std::sqrt(dn * (1 - a) / (2 * a));
        return {std::erf(z), std::erfc(z)};
    }
    // K: the largest level strictly below M; r = 0..K are the crossings
    // before the end of the range. By Abel's identity all n + 1 terms sum to
    // 1, so either side can be summed on its own, without cancellation.
    const double floorM = std::floor(M);
    const int K = static_cast<int>(floorM == M ? floorM - 1 : floorM);
    const RenyiPassage passage{dn, x, std::log(x), dn * std::log1p(x)};
    const auto crossings = [&] {
        double sum = 0, logCoefficient = 0;
        for (int r = 0; r <= K; ++r) {
            if (r > 0) logCoefficient += std::log((dn - r + 1) / r);
            sum += std::exp(passage.LogTerm(r, logCoefficient));
        }
        return sum;
    };
    const auto rest = [&] {
        double sum = 0, logCoefficient = 0;
        for (int r = n; r > K; --r) {
            sum += std::exp(passage.LogTerm(r, logCoefficient));
            logCoefficient += std::log(r / (dn - r + 1));
        }
        return sum;
    };
    // The shorter side first; the other only when the first is the larger
    // half, so that the smaller probability is always summed directly.
    if (K + 1 <= n - K) {
        const double S = crossings();
        return S <= 0.5 ? RenyiSides{1 - S, S} : RenyiSides{rest(), S};
    }
    const double F = rest();
    return F <= 0.5 ? RenyiSides{F, 1 - F} : RenyiSides{F, crossings()};
}

double RenyiExactCdf(double x, int n, double a) { return RenyiExactSides(x, n, a).lower; }
