/*
 * Estimates shift and scale by fitting sample quantiles to the law's standard quantiles. The law
 * itself serves as workspace: its shift and scale are saved, set to 0 and 1 while quantiles and
 * densities are read, and written back at the end as old or new values. SampleQuantiles runs once
 * for left and once for right bounds, and the midpoints enter two linear equations for the
 * unknowns. The law must therefore not be used by others during the call.
 */
#include "samples/LEstimates.h"

#include <cstdint>
#include <memory>
#include <new>

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "samples/Sample.h"

namespace {

int FirstOfKind(const Distribution& law, int kind) {
    const int count = law.GetParameterCount();
    for (int i = 0; i < count; ++i)
        if (law.GetParameterKind(i) == kind) return i;
    return -1;
}

// The bounds (left or right) at levels i/(m + 1), i = 1..m, walking the
// records in ascending order of those bounds. A record gives every level
// that its running sum of weights passes, so a heavy record can give
// several; levels left over when the weights fall short of the volume take
// the last bound.
void SampleQuantiles(const Sample& sample, bool left, int m, double volume, double* out) {
    const int n = sample.Count();
    int level = 0;
    std::int64_t sum = 0;
    double last = 0;
    for (int i = 0; i < n && level < m; ++i) {
        const std::int64_t w = left ? sample.OrderedXaWeight(i) : sample.OrderedXbWeight(i);
        // A record without weight is passed over, so its bound cannot become the value given to
        // leftover levels.
        if (w <= 0) continue;
        last = left ? sample.OrderedXa(i) : sample.OrderedXb(i);
        sum += w;
        // The comparison is strict. With m = 3, volume 4 and weights 3 and 1 the shares are 0.75
        // and 1: the first record gives levels 0.25 and 0.5, the second gives 0.75.
        const double share = static_cast<double>(sum) / volume;
        while (level < m && share > static_cast<double>(level + 1) / (m + 1)) out[level++] = last;
    }
    for (; level < m; ++level) out[level] = last;
}

}  // namespace

Distribution* LEstimates(int m, const Sample& sample, Distribution& law) {
    const int shiftIndex = FirstOfKind(law, kShiftKind);
    const int scaleIndex = FirstOfKind(law, kScaleKind);
    double c = 0;
    bool shiftEstimated = false;
    if (shiftIndex >= 0) {
        c = law.GetParameter(shiftIndex);
        shiftEstimated = law.GetEstimated(shiftIndex) != 0;
        law.SetParameter(shiftIndex, 0);
    }
    double s = 1;
    bool scaleEstimated = false;
    if (scaleIndex >= 0) {
        s = law.GetParameter(scaleIndex);
        scaleEstimated = law.GetEstimated(scaleIndex) != 0;
        law.SetParameter(scaleIndex, 1);
    }
    // Both parameters were overwritten above, so a normal exit has to pass through here, even when
    // nothing is estimated.
    auto finish = [&](double shift, double scale) {
        if (shiftIndex >= 0) law.SetParameter(shiftIndex, shift);
        if (scaleIndex >= 0) law.SetParameter(scaleIndex, scale);
        return &law;
    };
    const double volume = static_cast<double>(sample.Volume());
    if ((!shiftEstimated && !scaleEstimated) || m < 1 || !(volume > 0)) return finish(c, s);

    // One block holds four arrays of m values, and the non-throwing form lets a failure be
    // reported and returned as null.
    std::unique_ptr<double[]> work(new (std::nothrow) double[4 * static_cast<std::size_t>(m)]);
    if (!work) {
        ReportOutOfMemory();
        return nullptr;
    }
    double* u = work.get();
    double* phi = u + m;
    double* x = phi + m;
    double* xRight = x + m;

    // Standard quantiles and densities, now that shift and scale are 0 and 1.
    for (int i = 0; i < m; ++i) {
        u[i] = law.Quantile(static_cast<double>(i + 1) / (m + 1));
        phi[i] = law.CheckedDensity(u[i]);
    }
    SampleQuantiles(sample, true, m, volume, x);
    SampleQuantiles(sample, false, m, volume, xRight);
    // Interval records have different left and right quantiles, and their midpoint stands for the
    // level.
    for (int i = 0; i < m; ++i) x[i] = (x[i] + xRight[i]) / 2;

    // phi_j and phi_j * u_j for j = 0..m+1, both 0 at the two ends.
    auto P = [&](int j) { return j >= 1 && j <= m ? phi[j - 1] : 0.0; };
    auto Q = [&](int j) { return j >= 1 && j <= m ? phi[j - 1] * u[j - 1] : 0.0; };
    const double delta = 1.0 / (m + 1);
    double K1 = 0, K2 = 0, K3 = 0;
    // There are m + 1 gaps between m levels and the two ends, hence the upper limit. K1, K2 and K3
    // are the coefficients of the equations in shift and scale.
    for (int j = 1; j <= m + 1; ++j) {
        const double dp = P(j) - P(j - 1);
        const double dq = Q(j) - Q(j - 1);
        K1 += dp * dp / delta;
        K2 += dp * dq / delta;
        K3 += dq * dq / delta;
    }
    double A = 0, B = 0;
    for (int i = 1; i <= m; ++i) {
        // Second differences make A = K1 * c + K2 * s and B = K2 * c + K3 * s hold exactly when
        // every x is c + s * u.
        A += P(i) * (2 * P(i) - P(i - 1) - P(i + 1)) / delta * x[i - 1];
        B += P(i) * (2 * Q(i) - Q(i - 1) - Q(i + 1)) / delta * x[i - 1];
    }

    double shift = c;
    double scale = s;
    // One quantile cannot fix two parameters (the determinant is 0).
    if (shiftEstimated && (!scaleEstimated || m < 2)) {
        // Solves the first equation with the scale held. For m = 1 it reduces to x - u * s: a
        // quantile 7 at u = 0.5 with s = 2 gives 6.
        shift = (A - K2 * s) / K1;
    } else if (!shiftEstimated) {
        scale = (B - K2 * c) / K3;
    } else {
        const double det = K1 * K3 - K2 * K2;
        shift = (K3 * A - K2 * B) / det;
        scale = (K1 * B - K2 * A) / det;
    }

    if (shiftEstimated) {
        const double lo = sample.SupportLower();
        const double hi = sample.SupportUpper();
        const bool fewEstimated = law.EstimatedParameterCount() < 3;
        const int domain = law.GetDomainKind();
        if (domain == kPositiveHalfLine || domain == kInterval) {
            // The negated condition also replaces a NAN. With data from 10 to 20 the substitute is
            // 9.99; it is used as well when three or more parameters are estimated.
            if (!(shift >= -kInfiniteBound && shift <= lo && fewEstimated)) shift = lo - 0.001 * (hi - lo);
        } else if (domain == kNegativeHalfLine) {
            if (!(shift >= hi && shift <= kInfiniteBound && fewEstimated)) shift = hi + 0.001 * (hi - lo);
        }
    }
    if (!(scale > 0) || scale > kInfiniteBound) scale = 1.1;
    return finish(shift, scale);
}
