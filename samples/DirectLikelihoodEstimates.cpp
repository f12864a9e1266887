#include "samples/DirectLikelihoodEstimates.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

#include "distributions/D1.h"
#include "distributions/D14Weibull.h"
#include "distributions/D9.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/Exponential.h"
#include "distributions/Normal.h"
#include "samples/Sample.h"

namespace {

enum class Standard { None, Normal, Exponential, Weibull };

// The standard law inside Shift(Scale(standard)), by exact classes.
Standard Recognise(const Distribution& law) {
    const std::type_info& outer = typeid(law);
    if (outer != typeid(DShift) && outer != typeid(Normal) && outer != typeid(Exponential)) return Standard::None;
    const Distribution& scaled = static_cast<const DShift&>(law).Inner();
    if (typeid(scaled) != typeid(DScale)) return Standard::None;
    const std::type_info& inner = typeid(static_cast<const DScale&>(scaled).Inner());
    if (inner == typeid(D9)) return Standard::Normal;
    if (inner == typeid(D1)) return Standard::Exponential;
    if (inner == typeid(D14)) return Standard::Weibull;
    return Standard::None;
}

// Calls fn(value, weight) for every record of positive weight; false when
// a record is not exact.
template <class Fn>
bool ForEachValue(const Sample& sample, Fn fn) {
    const int n = sample.Count();
    for (int i = 0; i < n; ++i) {
        const Observation r = sample.xi(i);
        if (r.weight <= 0) continue;
        if (r.Kind() != Observation::KindExact) return false;
        fn(r.left, static_cast<double>(r.weight));
    }
    return true;
}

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

bool ExponentialEstimate(const Sample& sample, Distribution& law) {
    constexpr int kScale = 0, kShift = 1;
    if (law.GetEstimated(kShift) != 0) return false;
    const double c = law.GetParameter(kShift);
    double N = 0, sum = 0;
    bool inside = true;
    if (!ForEachValue(sample, [&](double x, double w) {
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

class WeibullData {
public:
    WeibullData(const Sample& sample, double threshold) : sample_(sample), c_(threshold) {}

    // Volume, mean and largest of ln y; false when a value is not above the
    // threshold or a record is not exact.
    bool Scan() {
        bool inside = true;
        double sumSquares = 0;
        const bool exact = ForEachValue(sample_, [&](double x, double w) {
            const double y = x - c_;
            if (!(y > 0)) {
                inside = false;
                return;
            }
            const double l = std::log(y);
            N_ += w;
            meanLog_ += w * l;
            sumSquares += w * l * l;
            if (l > top_) top_ = l;
        });
        if (!exact || !inside || !(N_ > 0)) return false;
        meanLog_ /= N_;
        const double variance = sumSquares / N_ - meanLog_ * meanLog_;
        sdLog_ = variance > 0 ? std::sqrt(variance) : 0;
        return true;
    }
    PowerSums Sums(double k) const {
        PowerSums s;
        ForEachValue(sample_, [&](double x, double w) {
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
    double N_ = 0;
    double meanLog_ = 0;
    double sdLog_ = 0;
    double top_ = -INFINITY;
};

// The root of a function that falls through zero once on (0, inf), by
// Newton steps kept inside the bracket that the signs give; value(k, d)
// returns f(k) and sets d to f'(k). NaN when no root is found.
template <class F>
double FallingRoot(double start, F value) {
    constexpr int kMaxSteps = 200;
    double lo = 0, hi = INFINITY;
    double k = start;
    for (int step = 0; step < kMaxSteps; ++step) {
        double d = 0;
        const double f = value(k, d);
        if (f == 0) return k;
        // A value too large to evaluate counts as past the root.
        if (f < 0 || !std::isfinite(f))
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

bool WeibullEstimate(const Sample& sample, Distribution& law) {
    constexpr int kShape = 0, kScale = 1, kShift = 2;
    if (law.GetEstimated(kShift) != 0) return false;
    WeibullData data(sample, law.GetParameter(kShift));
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

}  // namespace

bool DirectLikelihoodEstimate(const Sample& sample, Distribution& law) {
    switch (Recognise(law)) {
    case Standard::Normal:
        return NormalEstimate(sample, law);
    case Standard::Exponential:
        return ExponentialEstimate(sample, law);
    case Standard::Weibull:
        return WeibullEstimate(sample, law);
    default:
        return false;
    }
}
