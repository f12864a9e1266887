#include "samples/DirectLikelihoodEstimates.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "core/SpecialFunctions.h"
#include "distributions/Cauchy.h"
#include "distributions/D1.h"
#include "distributions/D12Cauchy.h"
#include "distributions/D13Logistic.h"
#include "distributions/D14Weibull.h"
#include "distributions/D15MinExtreme.h"
#include "distributions/D16MaxExtreme.h"
#include "distributions/D19Gamma.h"
#include "distributions/D8Laplace.h"
#include "distributions/D9.h"
#include "distributions/DLn.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/Exponential.h"
#include "distributions/Laplace.h"
#include "distributions/LnNormal.h"
#include "distributions/Logistic.h"
#include "distributions/Normal.h"
#include "distributions/WrappedLaw.h"
#include "samples/Sample.h"

namespace {

enum class Standard {
    None,
    Normal,
    Exponential,
    Weibull,
    Laplace,
    Logistic,
    Cauchy,
    MinExtreme,
    MaxExtreme,
    Gamma,
    LogNormal
};

// What was recognised: the standard law, and the index of the threshold
// (the outer shift) when there is one.
struct Form {
    Standard standard = Standard::None;
    int threshold = -1;
};

// Shift(Scale(standard)) and the named laws built as that chain.
bool IsShift(const Distribution& law) {
    const std::type_info& t = typeid(law);
    return t == typeid(DShift) || t == typeid(Normal) || t == typeid(Exponential) || t == typeid(Laplace) ||
           t == typeid(Logistic) || t == typeid(Cauchy);
}

Standard StandardOf(const Distribution& standard) {
    const std::type_info& t = typeid(standard);
    if (t == typeid(D9)) return Standard::Normal;
    if (t == typeid(D1)) return Standard::Exponential;
    if (t == typeid(D14)) return Standard::Weibull;
    if (t == typeid(D8)) return Standard::Laplace;
    if (t == typeid(D13)) return Standard::Logistic;
    if (t == typeid(D12)) return Standard::Cauchy;
    if (t == typeid(D15)) return Standard::MinExtreme;
    if (t == typeid(D16)) return Standard::MaxExtreme;
    if (t == typeid(D19)) return Standard::Gamma;
    return Standard::None;
}

// e^X, X normal: Ln(Shift(Scale(normal))), the log-normal law's own class
// included.
bool IsLogNormal(const Distribution& law) {
    if (typeid(law) != typeid(DLn) && typeid(law) != typeid(LnNormal)) return false;
    const Distribution& shifted = static_cast<const DLn&>(law).Inner();
    if (typeid(shifted) != typeid(DShift)) return false;
    const Distribution& scaled = static_cast<const DShift&>(shifted).Inner();
    return typeid(scaled) == typeid(DScale) && typeid(static_cast<const DScale&>(scaled).Inner()) == typeid(D9);
}

// The law by exact classes: Shift(Scale(standard)), Scale(gamma) and
// Scale(Weibull) (threshold 0), the log-normal law, and the log-normal law under a shift.
Form Recognise(const Distribution& law) {
    if (IsLogNormal(law)) return {Standard::LogNormal, -1};
    if (typeid(law) == typeid(DScale)) {
        const Standard standard = StandardOf(static_cast<const DScale&>(law).Inner());
        if (standard == Standard::Gamma || standard == Standard::Weibull) return {standard, -1};
        return {};
    }
    if (!IsShift(law)) return {};
    const Distribution& inner = static_cast<const DShift&>(law).Inner();
    const int threshold = law.GetParameterCount() - 1;
    if (typeid(law) == typeid(DShift) && IsLogNormal(inner)) return {Standard::LogNormal, threshold};
    if (typeid(inner) != typeid(DScale)) return {};
    const Standard standard = StandardOf(static_cast<const DScale&>(inner).Inner());
    return {standard, standard == Standard::Gamma || standard == Standard::Weibull ? threshold : -1};
}

// Calls visit(record) for every record of positive weight; false as soon as
// visit refuses one. Records in memory are read in place: a fit per
// simulated replicate reads every value twice.
template <class Visit>
bool ForEachWeighted(const Sample& sample, Visit visit) {
    const int n = sample.Count();
    if (const Observation* records = sample.RecordsInMemory()) {
        for (int i = 0; i < n; ++i)
            if (records[i].weight > 0 && !visit(records[i])) return false;
        return true;
    }
    for (int i = 0; i < n; ++i) {
        const Observation r = sample.xi(i);
        if (r.weight > 0 && !visit(r)) return false;
    }
    return true;
}

// Calls fn(value, weight) for every record of positive weight; false when
// a record is not exact.
template <class Fn>
bool ForEachValue(const Sample& sample, Fn fn) {
    return ForEachWeighted(sample, [&](const Observation& r) {
        if (r.Kind() != Observation::KindExact) return false;
        fn(r.left, static_cast<double>(r.weight));
        return true;
    });
}

// Calls fn(value, weight, censored) for every record of positive weight,
// censored true for a value censored on the right (its left bound); false
// when a record is of another kind. The laws solved from such data are those
// whose likelihood keeps one-dimensional equations under right censoring.
// Without censoredTaken, only exact records are.
template <class Fn>
bool ForEachValueOrRightCensored(bool censoredTaken, const Sample& sample, Fn fn) {
    return ForEachWeighted(sample, [&](const Observation& r) {
        const std::int32_t kind = r.Kind();
        if (kind != Observation::KindExact && (kind != Observation::KindRightCensored || !censoredTaken))
            return false;
        fn(r.left, static_cast<double>(r.weight), kind == Observation::KindRightCensored);
        return true;
    });
}

// The weighted mean and sum of squared deviations, updated value by value.
struct RunningMoments {
    double N = 0, mean = 0, squares = 0;
    void Add(double v, double w) {
        N += w;
        const double d = v - mean;
        mean += w * d / N;
        squares += w * d * (v - mean);
    }
};

// Sets the estimated ones among the values, when the law takes them all.
bool Accept(Distribution& law, const int* index, const double* value, int count) {
    double old[3];
    for (int k = 0; k < count; ++k) old[k] = law.GetParameter(index[k]);
    bool valid = true;
    for (int k = 0; k < count; ++k) {
        if (law.GetEstimated(index[k]) == 0) continue;
        if (!std::isfinite(value[k])) valid = false;
        law.SetParameter(index[k], value[k]);
    }
    for (int k = 0; k < count && valid; ++k) valid = law.ParameterValid(index[k]) != 0;
    if (!valid)
        for (int k = 0; k < count; ++k) law.SetParameter(index[k], old[k]);
    return valid;
}

bool NormalEstimate(const Sample& sample, Distribution& law) {
    constexpr int kScale = 0, kShift = 1;
    double N = 0, sum = 0;
    if (!ForEachValue(sample, [&](double x, double w) {
            N += w;
            sum += w * x;
        }))
        return false;
    if (!(N > 0)) return false;
    const double mean = law.GetEstimated(kShift) != 0 ? sum / N : law.GetParameter(kShift);
    double squares = 0;
    ForEachValue(sample, [&](double x, double w) { squares += w * (x - mean) * (x - mean); });
    const double sd = law.GetEstimated(kScale) != 0 ? std::sqrt(squares / N) : law.GetParameter(kScale);
    const int index[2] = {kScale, kShift};
    const double value[2] = {sd, mean};
    return Accept(law, index, value, 2);
}

bool ExponentialEstimate(const Sample& sample, Distribution& law, bool censoredTaken) {
    constexpr int kScale = 0, kShift = 1;
    if (law.GetEstimated(kShift) != 0) return false;
    const double c = law.GetParameter(kShift);
    // Censored on the right at x, a value adds its excess to the exposure
    // and nothing to the count: scale = total excess / exact count.
    double N = 0, sum = 0;
    bool inside = true;
    if (!ForEachValueOrRightCensored(censoredTaken, sample, [&](double x, double w, bool censored) {
            if (censored) {
                if (x > c) sum += w * (x - c);
                return;
            }
            inside = inside && x >= c;
            N += w;
            sum += w * (x - c);
        }))
        return false;
    if (!inside || !(N > 0)) return false;
    const int index[1] = {kScale};
    const double value[1] = {sum / N};
    return Accept(law, index, value, 1);
}

// Sums over the records of w e^(k (ln y - top)) times 1, ln y and (ln y)^2,
// y the excess over the threshold: scaled by e^(-k top) against overflow.
struct PowerSums {
    double s0 = 0, s1 = 0, s2 = 0;
};

// Values censored on the right enter the power sums (their survival
// e^(-(y/lambda)^k)) but neither the count nor the mean of ln y, which are
// the exact values' (their density): the equations keep their form.
class WeibullData {
public:
    WeibullData(const Sample& sample, double threshold, bool censoredTaken)
        : sample_(sample), c_(threshold), censoredTaken_(censoredTaken) {}

    // Volume, mean and spread of ln y over the exact values, and the largest
    // ln y; false when an exact value is not above the threshold or a record
    // is neither exact nor censored on the right.
    bool Scan() {
        bool inside = true;
        double sumSquares = 0;
        const bool taken = ForEachValueOrRightCensored(censoredTaken_, sample_, [&](double x, double w, bool censored) {
            const double y = x - c_;
            if (!(y > 0)) {
                // Censored at or below the threshold: survival 1, nothing to add.
                if (!censored) inside = false;
                return;
            }
            const double l = std::log(y);
            if (l > top_) top_ = l;
            if (censored) return;
            N_ += w;
            meanLog_ += w * l;
            sumSquares += w * l * l;
        });
        if (!taken || !inside || !(N_ > 0)) return false;
        meanLog_ /= N_;
        const double variance = sumSquares / N_ - meanLog_ * meanLog_;
        sdLog_ = variance > 0 ? std::sqrt(variance) : 0;
        return true;
    }
    PowerSums Sums(double k) const {
        PowerSums s;
        ForEachValueOrRightCensored(censoredTaken_, sample_, [&](double x, double w, bool) {
            if (!(x > c_)) return;
            const double l = std::log(x - c_);
            const double e = w * std::exp(k * (l - top_));
            s.s0 += e;
            s.s1 += e * l;
            s.s2 += e * l * l;
        });
        return s;
    }
    // The shape of the method of moments of ln y (a Gumbel law): a start.
    double MomentShape() const { return std::numbers::pi / (std::numbers::sqrt3 * std::numbers::sqrt2 * sdLog_); }
    double Volume() const { return N_; }
    double MeanLog() const { return meanLog_; }
    double SdLog() const { return sdLog_; }
    double Top() const { return top_; }

private:
    const Sample& sample_;
    double c_;
    bool censoredTaken_;
    double N_ = 0;
    double meanLog_ = 0;
    double sdLog_ = 0;
    double top_ = -INFINITY;
};

// The root of a function that falls through zero once on (0, inf), by
// Newton steps kept inside the bracket that the signs give; value(k, d)
// returns f(k) and sets d to f'(k). NaN when no root is found.
// positiveOverflow: f = +inf means below the root (a function that
// overflows towards 0); otherwise every value too large to evaluate counts
// as past the root.
template <class F>
double FallingRoot(double start, F value, bool positiveOverflow = false) {
    constexpr int kMaxSteps = 200;
    double lo = 0, hi = INFINITY;
    double k = start;
    for (int step = 0; step < kMaxSteps; ++step) {
        double d = 0;
        const double f = value(k, d);
        if (f == 0) return k;
        if (f < 0 || std::isnan(f) || (f == INFINITY && !positiveOverflow))
            hi = k;
        else
            lo = k;
        double next = std::isfinite(f) && d < 0 ? k - f / d : NAN;
        if (!(next > lo && next < hi)) next = std::isfinite(hi) ? (lo + hi) / 2 : 2 * k;
        if (std::fabs(next - k) <= 1e-14 * k) return next;
        k = next;
    }
    return NAN;
}

bool WeibullEstimate(const Sample& sample, Distribution& law, int threshold, bool censoredTaken) {
    constexpr int kShape = 0, kScale = 1;
    if (threshold >= 0 && law.GetEstimated(threshold) != 0) return false;
    WeibullData data(sample, threshold >= 0 ? law.GetParameter(threshold) : 0, censoredTaken);
    if (!data.Scan() || !(data.SdLog() > 0)) return false;
    const bool shapeFree = law.GetEstimated(kShape) != 0;
    const bool scaleFree = law.GetEstimated(kScale) != 0;
    const double N = data.Volume();
    double k = law.GetParameter(kShape);
    double lambda = law.GetParameter(kScale);
    if (shapeFree && scaleFree) {
        // The profile equation -g(k) = 1/k + mean ln y - S1/S0, which falls.
        k = FallingRoot(data.MomentShape(), [&](double x, double& d) {
            const PowerSums s = data.Sums(x);
            const double r = s.s1 / s.s0;
            d = -(s.s2 / s.s0 - r * r) - 1 / (x * x);
            return 1 / x + data.MeanLog() - r;
        });
    } else if (shapeFree) {
        // The score of the shape at the fixed scale, in z = ln(y / lambda):
        // h(k) = N/k + sum z - sum e^(kz) z, which falls.
        const double logLambda = std::log(lambda);
        const double shift = data.Top() - logLambda;
        k = FallingRoot(data.MomentShape(), [&](double x, double& d) {
            const PowerSums s = data.Sums(x);
            // e^(kz) = e^(k (ln y - top)) e^(k (top - ln lambda))
            const double scale = std::exp(x * shift);
            const double sz = s.s1 - logLambda * s.s0;
            const double szz = s.s2 - 2 * logLambda * s.s1 + logLambda * logLambda * s.s0;
            d = -N / (x * x) - scale * szz;
            return N / x + N * (data.MeanLog() - logLambda) - scale * sz;
        });
    }
    if (!(k > 0) || !std::isfinite(k)) return false;
    if (scaleFree) lambda = std::exp(data.Top() + std::log(data.Sums(k).s0 / N) / k);
    const int index[2] = {kShape, kScale};
    const double value[2] = {k, lambda};
    return Accept(law, index, value, 2);
}

// ---- log-normal, Laplace, extreme-value and gamma laws ----

bool LogNormalEstimate(const Sample& sample, Distribution& law, int threshold) {
    constexpr int kScale = 0, kMean = 1;
    if (threshold >= 0 && law.GetEstimated(threshold) != 0) return false;
    const double c = threshold >= 0 ? law.GetParameter(threshold) : 0;
    RunningMoments m;
    bool inside = true;
    if (!ForEachValue(sample, [&](double x, double w) {
            const double y = x - c;
            if (!(y > 0)) {
                inside = false;
                return;
            }
            m.Add(std::log(y), w);
        }))
        return false;
    const double N = m.N;
    double mean = m.mean, squares = m.squares;
    if (!inside || !(N > 0)) return false;
    if (law.GetEstimated(kMean) == 0) {
        const double d = mean - law.GetParameter(kMean);
        squares += N * d * d;
        mean = law.GetParameter(kMean);
    }
    const double sd = law.GetEstimated(kScale) != 0 ? std::sqrt(squares / N) : law.GetParameter(kScale);
    const int index[2] = {kScale, kMean};
    const double value[2] = {sd, mean};
    return Accept(law, index, value, 2);
}

// Volume, weighted sum and weighted sum of magnitudes of the exact values;
// false when a record is not exact.
struct Totals {
    double N = 0, sum = 0, size = 0;
    bool Scan(const Sample& sample) {
        return ForEachValue(sample, [&](double x, double w) {
            N += w;
            sum += w * x;
            size += w * std::fabs(x);
        });
    }
};

// Weighted quartiles by the sample's order of values: the first value whose
// cumulative weight reaches a quarter and three quarters of the volume, and
// the median, the midpoint of the two middle values when the weight splits
// evenly between them. The order is trusted only when it ascends and carries
// the volume and the sum of the records; false otherwise.
struct Quartiles {
    double lower = NAN, median = NAN, upper = NAN;
    bool Scan(const Sample& sample, const Totals& totals) {
        const double N = totals.N;
        const int n = sample.Count();
        double cum = 0, sum = 0, last = -INFINITY;
        bool split = false;
        for (int i = 0; i < n; ++i) {
            const double w = static_cast<double>(sample.OrderedXaWeight(i));
            if (w <= 0) continue;
            const double x = sample.OrderedXa(i);
            if (!(x >= last)) return false;
            last = x;
            if (split) {
                median = (median + x) / 2;
                split = false;
            }
            const double before = cum;
            cum += w;
            sum += w * x;
            if (before < N / 4 && cum >= N / 4) lower = x;
            if (before < N / 2 && cum >= N / 2) {
                median = x;
                split = cum == N / 2;
            }
            if (before < 3 * N / 4 && cum >= 3 * N / 4) upper = x;
        }
        return cum == N && std::fabs(sum - totals.sum) <= 1e-9 * totals.size;
    }
};

// Location: the weighted median; scale: the mean absolute deviation from the
// location. With an even split any location between the two middle values
// is a maximum; the midpoint is taken.
bool LaplaceEstimate(const Sample& sample, Distribution& law) {
    constexpr int kScale = 0, kShift = 1;
    Totals totals;
    if (!totals.Scan(sample) || !(totals.N > 0)) return false;
    double m = law.GetParameter(kShift);
    if (law.GetEstimated(kShift) != 0) {
        Quartiles q;
        if (!q.Scan(sample, totals)) return false;
        m = q.median;
    }
    double deviation = 0;
    ForEachValue(sample, [&](double x, double w) { deviation += w * std::fabs(x - m); });
    const double s = law.GetEstimated(kScale) != 0 ? deviation / totals.N : law.GetParameter(kScale);
    const int index[2] = {kScale, kShift};
    const double value[2] = {s, m};
    return Accept(law, index, value, 2);
}

// The law of the maximum in u = sign·x (sign -1 for the law of the minimum).
// Scale with the location free: the root of the profile equation
// s = mean u - sum u e^(-u/s) / sum e^(-u/s); with the location fixed at mu:
// the root of sum z (1 - e^(-z)) = N, z = (u - mu)/s. Location given the
// scale: mu = -s ln(mean e^(-u/s)). Exponents are taken from the smallest u.
// The law of the minimum also takes values censored on the right: a value
// censored at x adds its survival e^(-e^(-z)) (the log-Weibull law's), so
// it enters the sums of e^(-u/s) but neither N nor the mean of u, which are
// the exact values', and the equations keep their form.
bool ExtremeValueEstimate(const Sample& sample, Distribution& law, double sign, bool censoredTaken) {
    constexpr int kScale = 0, kShift = 1;
    // The scale of the moments: sd √6 / π.
    constexpr double kMomentScale = 0.7796968012336761;
    const bool scaleFree = law.GetEstimated(kScale) != 0;
    const bool shiftFree = law.GetEstimated(kShift) != 0;
    RunningMoments m;
    double least = INFINITY;
    if (!ForEachValueOrRightCensored(censoredTaken, sample, [&](double x, double w, bool censored) {
            const double u = sign * x;
            if (!censored) m.Add(u, w);
            if (u < least) least = u;
        }))
        return false;
    const double N = m.N, mean = m.mean, squares = m.squares;
    if (!(N > 0)) return false;
    double s = law.GetParameter(kScale);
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
        mu = least - s * std::log(s0 / N);
    }
    const int index[2] = {kScale, kShift};
    const double value[2] = {s, sign * mu};
    return Accept(law, index, value, 2);
}

// Gamma over a fixed threshold c (0 without a shift), y = x - c. Both free:
// the shape solves ln k - ψ(k) = ln(mean y) - mean ln y by safeguarded
// Newton steps from Minka's approximation, the scale is mean y / k. The
// shape at a fixed scale θ solves ψ(k) = mean ln y - ln θ; the scale at a
// fixed shape is mean y / k. ψ is the derivative of the same ln Γ the
// density uses, so the root is the maximum the density gives.
bool GammaEstimate(const Sample& sample, Distribution& law, int threshold) {
    constexpr int kShape = 0, kScale = 1;
    if (threshold >= 0 && law.GetEstimated(threshold) != 0) return false;
    const double c = threshold >= 0 ? law.GetParameter(threshold) : 0;
    double N = 0, sum = 0, sumLog = 0, lo = INFINITY, hi = -INFINITY;
    bool inside = true;
    if (!ForEachValue(sample, [&](double x, double w) {
            const double y = x - c;
            if (!(y > 0)) {
                inside = false;
                return;
            }
            N += w;
            sum += w * y;
            sumLog += w * std::log(y);
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }))
        return false;
    if (!inside || !(N > 0)) return false;
    const double mean = sum / N, meanLog = sumLog / N;
    const bool shapeFree = law.GetEstimated(kShape) != 0;
    const bool scaleFree = law.GetEstimated(kScale) != 0;
    double k = law.GetParameter(kShape);
    double theta = law.GetParameter(kScale);
    if (shapeFree && scaleFree) {
        const double R = std::log(mean) - meanLog;
        if (!(hi > lo) || !(R > 0)) return false;
        const double start = (3 - R + std::sqrt((R - 3) * (R - 3) + 24 * R)) / (12 * R);
        k = FallingRoot(
            start,
            [&](double x, double& d) {
                d = 1 / x - Trigamma(x);
                return std::log(x) - Digamma(x) - R;
            },
            true);
    } else if (shapeFree) {
        if (!(theta > 0)) return false;
        // ψ rises from -inf to inf: one root. Start: ψ(k) ≈ ln(k - 1/2)
        // above, ≈ -1/k - γ below.
        const double v = meanLog - std::log(theta);
        const double start = v >= -2.22 ? std::exp(v) + 0.5 : -1 / (v + 0.5772156649015329);
        k = FallingRoot(
            start,
            [&](double x, double& d) {
                d = -Trigamma(x);
                return v - Digamma(x);
            },
            true);
    }
    if (!(k > 0) || !std::isfinite(k)) return false;
    if (scaleFree) theta = mean / k;
    const int index[2] = {kShape, kScale};
    const double value[2] = {k, theta};
    return Accept(law, index, value, 2);
}

// ---- logistic and Cauchy: Newton steps in two parameters ----

// ln f of the standard law (up to a constant) and its first two
// derivatives at z; kQuartile the upper quartile of the standard law.
struct LogisticTerms {
    static constexpr bool kConcave = true;
    static constexpr double kQuartile = 1.0986122886681098;  // ln 3
    static void At(double z, double& f, double& d1, double& d2) {
        const double e = std::exp(-std::fabs(z));
        const double t = (1 - e) / (1 + e);  // tanh(|z|/2)
        f = -std::fabs(z) - 2 * std::log1p(e);
        d1 = z < 0 ? t : -t;
        d2 = -2 * e / ((1 + e) * (1 + e));
    }
};

struct CauchyTerms {
    static constexpr bool kConcave = false;
    static constexpr double kQuartile = 1;
    static void At(double z, double& f, double& d1, double& d2) {
        const double q = 1 + z * z;
        f = -std::log1p(z * z);
        d1 = -2 * z / q;
        d2 = -2 * (1 - z * z) / (q * q);
    }
};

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
bool LocationScaleEstimate(const Sample& sample, Distribution& law) {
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


// The solution stands only when the law's bounds, outside which its density
// is not evaluated, hold every value (a log-normal law keeps 1e-40 times its
// scale as the lowest value); otherwise the parameters go back.
template <class Solve>
bool WithinBounds(const Sample& sample, Distribution& law, Solve solve) {
    constexpr int kMaxParameters = 3;
    const int count = law.GetParameterCount();
    if (count > kMaxParameters) return false;
    double old[kMaxParameters];
    for (int k = 0; k < count; ++k) old[k] = law.GetParameter(k);
    if (!solve()) return false;
    const double lo = law.GetLowerBound(), hi = law.GetUpperBound();
    bool inside = true;
    ForEachValue(sample, [&](double x, double) { inside = inside && x >= lo && x <= hi; });
    if (inside) return true;
    for (int k = 0; k < count; ++k) law.SetParameter(k, old[k]);
    return false;
}

}  // namespace

bool SameDirectlySolvedForm(const Distribution& a, const Distribution& b) {
    const Form fa = Recognise(a);
    const Form fb = Recognise(b);
    if (fa.standard == Standard::None || fa.standard != fb.standard || fa.threshold != fb.threshold) return false;
    const Distribution* x = &a;
    const Distribution* y = &b;
    while (typeid(*x) == typeid(*y)) {
        const auto* wrapper = dynamic_cast<const WrappedLaw*>(x);
        if (wrapper == nullptr) return x->GetParameterCount() == y->GetParameterCount();
        x = &wrapper->Inner();
        y = &static_cast<const WrappedLaw*>(y)->Inner();
    }
    return false;
}

bool DirectLikelihoodEstimate(const Sample& sample, Distribution& law, int pointType) {
    const Form form = Recognise(law);
    const bool survival = pointType == 0 || pointType == 1;
    switch (form.standard) {
    case Standard::Normal:
        return NormalEstimate(sample, law);
    case Standard::Exponential:
        return ExponentialEstimate(sample, law, survival);
    case Standard::Weibull:
        return WeibullEstimate(sample, law, form.threshold, survival);
    case Standard::LogNormal:
        return WithinBounds(sample, law, [&] { return LogNormalEstimate(sample, law, form.threshold); });
    case Standard::Laplace:
        return WithinBounds(sample, law, [&] { return LaplaceEstimate(sample, law); });
    case Standard::MinExtreme:
        return WithinBounds(sample, law, [&] { return ExtremeValueEstimate(sample, law, -1, survival); });
    case Standard::MaxExtreme:
        return WithinBounds(sample, law, [&] { return ExtremeValueEstimate(sample, law, 1, false); });
    case Standard::Gamma:
        return WithinBounds(sample, law, [&] { return GammaEstimate(sample, law, form.threshold); });
    case Standard::Logistic:
        return WithinBounds(sample, law, [&] { return LocationScaleEstimate<LogisticTerms>(sample, law); });
    case Standard::Cauchy:
        return WithinBounds(sample, law, [&] { return LocationScaleEstimate<CauchyTerms>(sample, law); });
    default:
        return false;
    }
}
