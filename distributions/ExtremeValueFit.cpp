/*
 * Fits the shift and scale of an extreme value law by maximum likelihood, reading the records
 * afresh on each pass. Multiplying by sign turns both orientations into one problem in u = sign *
 * x. A first pass gathers moments, a one-dimensional root then gives the scale if it is free, and
 * the shift follows in closed form from that scale. Until Accept the law is only read, so an
 * earlier false leaves it unchanged.
 */
#include "distributions/ExtremeValueFit.h"

#include <cmath>

namespace directfit {

// The equations are in the header.
bool ExtremeValueEstimate(const FitRecords& sample, Distribution& law, double sign, bool censoredTaken) {
    constexpr int kScale = 0, kShift = 1;
    // The scale of the moments: sd √6 / π.
    constexpr double kMomentScale = 0.7796968012336761;
    const bool scaleFree = law.GetEstimated(kScale) != 0;
    const bool shiftFree = law.GetEstimated(kShift) != 0;
    RunningMoments m;
    double least = INFINITY;
    if (!ForEachValueOrRightCensored(censoredTaken, sample, [&](double x, double w, bool censored) {
            const double u = sign * x;
            // Censored records stay out of the moments, so N is the weight of exact values alone,
            // but they still count towards least.
            if (!censored) m.Add(u, w);
            if (u < least) least = u;
        }))
        return false;
    const double N = m.N, mean = m.mean, squares = m.squares;
    if (!(N > 0)) return false;
    double s = law.GetParameter(kScale);
    // The sign is applied here and again on output, so it must be 1 or -1 for a fixed shift to
    // come back unchanged.
    double mu = sign * law.GetParameter(kShift);
    if (scaleFree && shiftFree) {
        if (!(squares > 0)) return false;
        // g(s) = s + sum d e / sum e, d = u - mean, e = e^(-(d - low)/s),
        // rises through 0 once: its negative falls.
        const double low = least - mean;
        s = FallingRoot(kMomentScale * std::sqrt(squares / N), [&](double t, double& slope) {
            double s0 = 0, s1 = 0, s2 = 0;
            ForEachValueOrRightCensored(censoredTaken, sample, [&](double x, double w, bool) {
                const double d = sign * x - mean;
                // Measuring from the smallest value keeps every exponent at or below 0, so no term
                // overflows for small t.
                const double e = w * std::exp(-(d - low) / t);
                s0 += e;
                s1 += e * d;
                s2 += e * d * d;
            });
            const double r = s1 / s0;
            slope = -(1 + (s2 / s0 - r * r) / (t * t));
            return -(t + r);
        });
    } else if (scaleFree) {
        // Mean square distance from the fixed shift: squares 8, N 4, mean 3 and mu 1 give 2 + 4 =
        // 6.
        const double spread = squares / N + (mean - mu) * (mean - mu);
        if (!(spread > 0)) return false;
        // sum z (1 - e^(-z)) - N falls in s; towards 0 it overflows to +inf.
        s = FallingRoot(
            kMomentScale * std::sqrt(spread),
            [&](double t, double& slope) {
                double h = -N, dh = 0;
                ForEachValueOrRightCensored(censoredTaken, sample, [&](double x, double w, bool censored) {
                    const double z = (sign * x - mu) / t;
                    const double e = std::exp(-z);
                    // A censored record adds only -e^(-z) to the log-likelihood, hence no plain z
                    // term here.
                    if (censored) {
                        h -= w * z * e;
                        dh += w * (e - z * e) * z / t;
                        return;
                    }
                    h += w * z * (1 - e);
                    dh -= w * (1 - e + z * e) * z / t;
                });
                slope = dh;
                return h;
            },
            true);
    }
    if (!(s > 0) || !std::isfinite(s)) return false;
    if (shiftFree) {
        double s0 = 0;
        ForEachValueOrRightCensored(censoredTaken, sample,
                                    [&](double x, double w, bool) { s0 += w * std::exp(-(sign * x - least) / s); });
        // Solves sum w e^(-z) = N. One exact and one censored record at u = 1 with s = 1 give 1 -
        // ln 2 = 0.307.
        mu = least - s * std::log(s0 / N);
    }
    const int index[2] = {kScale, kShift};
    const double value[2] = {s, sign * mu};
    return Accept(law, index, value, 2);
}

}  // namespace directfit
