/*
 * Integrates real functions by two independent routes. IntegrateSimpson halves its step, keeping
 * old samples in local arrays, until two estimates agree. RombergOpen calls a refinement function,
 * by default MidpointSqrtRule, stage by stage, and hands the latest estimates to
 * PolynomialExtrapolate, which yields the value at step 0 and the correction that decides when to
 * stop.
 */
#include "core/Quadrature.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/NumericsLog.h"

void IntegrateSimpson(double* out, double a, double b, double eps, SimpsonIntegrand f, int* status) {
    if (!(b >= a)) {
        LogNumericsFault("Левая граница больше правой");
        *status = kQuadratureNoInterval;
        return;
    }
    // Tested before finiteness, so two equal infinite bounds also give 0.
    if (b == a) {
        *out = 0;
        *status = kQuadratureNoInterval;
        return;
    }
    if (!std::isfinite(a) || !std::isfinite(b)) {
        *status = kQuadratureNoInterval;
        return;
    }
    // Catches NaN as well. With eps 0 the strict comparison below cannot succeed, so the run ends
    // with kQuadratureNotMet.
    if (!(eps > 0)) {
        LogNumericsFault("Заданная точность = присвоено 0.0");
        eps = 0;
    }
    *status = kQuadratureMet;

    constexpr int kPasses = 5;
    constexpr int kMaxPoints = 10 * 16 + 1;
    double xs[kMaxPoints];
    double fs[kMaxPoints];
    int n = 10;
    double h = (b - a) / n;
    for (int i = 0; i <= n; ++i) {
        xs[i] = a + i * h;
        fs[i] = f(xs[i]);
    }
    const double ends = fs[0] + fs[n];
    double previous = 0;
    for (int pass = 1;; ++pass) {
        double odd = 0;
        double even = 0;
        for (int i = 1; i < n; i += 2) odd += fs[i];
        for (int i = 2; i < n; i += 2) even += fs[i];
        const double s = (4 * odd + ends + 2 * even) * h / 3;
        *out = s;
        if (pass > 1 && std::fabs(s - previous) < eps) return;
        if (pass == kPasses) {
            *status = kQuadratureNotMet;
            return;
        }
        previous = s;
        h /= 2;
        // Runs downwards because the spread is in place: going up, slot 1 would overwrite slot 2
        // before it was read. The odd slots then take the new midpoints.
        for (int i = n; i >= 0; --i) {
            xs[2 * i] = xs[i];
            fs[2 * i] = fs[i];
        }
        n *= 2;
        for (int i = 1; i < n; i += 2) {
            xs[i] = xs[i - 1] + h;
            fs[i] = f(xs[i]);
        }
    }
}

double MidpointSqrtRule(RombergIntegrand f, double p, double q, double lo, double hi, int n,
                        double* estimate) {
    const double span = std::sqrt(hi - lo);
    if (n == 1) {
        const double u = span / 2;
        *estimate = span * 2 * u * f(p, q, lo + u * u);
        return *estimate;
    }
    long groups = 1;
    for (int k = 2; k < n; ++k) groups *= 3;
    const double del = span / (3.0 * groups);
    const double ddel = del + del;
    double u = del / 2;
    double sum = 0;
    // New points fall between the old ones: stage 3 has 3 groups and samples u at 1, 5, 7, 11, 13
    // and 17 eighteenths of span, as 3, 9 and 15 were taken earlier. A third of the old estimate
    // is kept, so stages must run in order on the same variable.
    for (long j = 0; j < groups; ++j) {
        sum += 2 * u * f(p, q, lo + u * u);
        u += ddel;
        sum += 2 * u * f(p, q, lo + u * u);
        u += del;
    }
    *estimate = (*estimate + span * sum / groups) / 3;
    return *estimate;
}

double RombergOpen(RombergIntegrand f, double p, double q, double lo, double hi, RombergRefinement refine) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return std::numeric_limits<double>::quiet_NaN();
    if (hi == lo) return 0;
    if (hi < lo) return -RombergOpen(f, p, q, hi, lo, refine);

    constexpr int kPoints = 6;
    double h[kRombergMaxStages + 1];
    double s[kRombergMaxStages];
    double running = 0;
    double ss = 0;
    double dss = 0;
    h[0] = 1;
    for (int j = 0; j < kRombergMaxStages; ++j) {
        s[j] = refine(f, p, q, lo, hi, j + 1, &running);
        if (j + 1 >= kPoints) {
            PolynomialExtrapolate(&h[j + 1 - kPoints], &s[j + 1 - kPoints], kPoints, 0, &ss, &dss);
            if (std::fabs(dss) <= kRombergTolerance * std::fabs(ss)) return ss;
        }
        // Each stage cuts the step in u to a third, and the midpoint error runs in powers of the
        // squared step, hence 9.
        h[j + 1] = h[j] / 9;
    }
    return ss;
}

void PolynomialExtrapolate(const double* xs, const double* ys, int n, double x, double* y, double* dy) {
    std::vector<double> c(ys, ys + n);
    std::vector<double> d(ys, ys + n);
    // Zero-based: ns is the index of the point nearest to x (the first on ties).
    int ns = 0;
    double dif = std::fabs(x - xs[0]);
    for (int i = 1; i < n; ++i) {
        const double dift = std::fabs(x - xs[i]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
    }
    *y = ys[ns];
    *dy = 0;
    // From here ns indexes d, and c is read at ns + 1. When ns is -1, 2 * (ns + 1) is 0, below n -
    // m, so c[0] is taken and d is not read.
    --ns;
    for (int m = 1; m < n; ++m) {
        for (int i = 0; i < n - m; ++i) {
            const double ho = xs[i] - x;
            const double hp = xs[i + m] - x;
            const double w = c[i + 1] - d[i];
            const double den = w / (ho - hp);
            d[i] = hp * den;
            c[i] = ho * den;
        }
        // One-based, the choice is 2·ns < n - m with ns counted from 1.
        if (2 * (ns + 1) < n - m) {
            *dy = c[ns + 1];
        } else {
            *dy = d[ns];
            --ns;
        }
        *y += *dy;
    }
}
