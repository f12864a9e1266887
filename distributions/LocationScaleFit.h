#pragma once
// The maximum likelihood of a location-scale law by Newton steps in two
// parameters, for laws whose equations have no closed form (the logistic
// and Cauchy laws, distributions/DirectFit.h).

#include "distributions/DirectFit.h"

#include <cmath>

namespace directfit {

// The log-likelihood N ln a + sum w ln f(z), z = a t - b, t = (x - c)/h,
// with its gradient and Hessian in (a, b).
struct Point {
    double l = 0, ga = 0, gb = 0, haa = 0, hab = 0, hbb = 0;
};

// Location m and scale s over the standard law of Terms. The search runs in
// a = h/s, b = (m - c)/s about the starting location c and scale h (the
// weighted median and the quartiles' half-distance scaled to the law): for
// a log-concave density (logistic) the log-likelihood is concave there, so
// Newton steps with halving reach its one maximum. A fixed location is c
// (b stays 0), a fixed scale is h (a stays 1). Steps that do not rise fall
// back to the gradient; within 1e-4 of the maximum whole Newton steps are
// taken. Converged when a Newton step moves a by 1e-10
// relative and b by 1e-10 (its error is then about the square); a Hessian
// of the free parameters that is not negative definite there (Cauchy) means
// no answer. At most 100 steps.
template <class Terms>
bool LocationScaleEstimate(const FitRecords& sample, Distribution& law) {
    constexpr int kScale = 0, kShift = 1;
    constexpr double kTolerance = 1e-10, kNear = 1e-4;
    const bool scaleFree = law.GetEstimated(kScale) != 0;
    const bool shiftFree = law.GetEstimated(kShift) != 0;
    // The Cauchy location alone, at a fixed scale, can have several maxima.
    if (!Terms::kConcave && shiftFree && !scaleFree) return false;
    Totals totals;
    if (!totals.Scan(sample) || !(totals.N > 0)) return false;
    const double N = totals.N;
    double c = law.GetParameter(kShift), h = law.GetParameter(kScale);
    if (scaleFree || shiftFree) {
        Quartiles q;
        if (!q.Scan(sample, totals)) return false;
        if (shiftFree) c = q.median;
        if (scaleFree) {
            h = (q.upper - q.lower) / (2 * Terms::kQuartile);
            if (!(h > 0)) {
                // Most weight on one value: the mean absolute deviation.
                double deviation = 0;
                ForEachValue(sample, [&](double x, double w) { deviation += w * std::fabs(x - c); });
                h = deviation / N;
            }
        }
    }
    if (!(h > 0) || !std::isfinite(h) || !std::isfinite(c)) return false;

    auto evaluate = [&](double a, double b, Point& p) {
        p = Point{N * std::log(a), N / a, 0, -N / (a * a), 0, 0};
        ForEachValue(sample, [&](double x, double w) {
            const double t = (x - c) / h;
            double f, d1, d2;
            Terms::At(a * t - b, f, d1, d2);
            p.l += w * f;
            p.ga += w * t * d1;
            p.gb -= w * d1;
            p.haa += w * t * t * d2;
            p.hab -= w * t * d2;
            p.hbb += w * d2;
        });
    };
    // Whether the Hessian of the free parameters is negative definite.
    auto concave = [&](const Point& p) {
        if (scaleFree && shiftFree) return p.haa < 0 && p.haa * p.hbb - p.hab * p.hab > 0;
        return scaleFree ? p.haa < 0 : p.hbb < 0;
    };

    double a = 1, b = 0;
    Point p;
    evaluate(a, b, p);
    bool converged = !scaleFree && !shiftFree;
    for (int step = 0; step < 100 && !converged; ++step) {
        double da = 0, db = 0;
        const bool newton = concave(p);
        if (newton) {
            if (scaleFree && shiftFree) {
                const double det = p.haa * p.hbb - p.hab * p.hab;
                da = (p.hab * p.gb - p.hbb * p.ga) / det;
                db = (p.hab * p.ga - p.haa * p.gb) / det;
            } else if (scaleFree) {
                da = -p.ga / p.haa;
            } else {
                db = -p.gb / p.hbb;
            }
        } else {
            da = scaleFree ? p.ga / N : 0;
            db = shiftFree ? p.gb / N : 0;
        }
        if (!std::isfinite(da) || !std::isfinite(db)) return false;
        if (newton && std::fabs(da) <= kTolerance * a && std::fabs(db) <= kTolerance) {
            a += da;
            b += db;
            converged = true;
            break;
        }
        // Close to the maximum the rise is below the rounding of the sum:
        // whole Newton steps there.
        if (newton && std::fabs(da) <= kNear * a && std::fabs(db) <= kNear && a + da > 0) {
            a += da;
            b += db;
            evaluate(a, b, p);
            continue;
        }
        bool rose = false;
        Point trial;
        for (double part = 1; part > 1e-12; part /= 2) {
            const double na = a + part * da, nb = b + part * db;
            if (!(na > 0)) continue;
            evaluate(na, nb, trial);
            if (trial.l >= p.l) {
                a = na;
                b = nb;
                p = trial;
                rose = true;
                break;
            }
        }
        if (!rose) return false;
    }
    if (!converged || !(a > 0) || !std::isfinite(a) || !std::isfinite(b)) return false;
    if (!Terms::kConcave) {
        evaluate(a, b, p);
        if (!concave(p)) return false;
    }
    const double s = h / a;
    const int index[2] = {kScale, kShift};
    const double value[2] = {s, c + b * s};
    return Accept(law, index, value, 2);
}

}  // namespace directfit
