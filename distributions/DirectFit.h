#pragma once
// The maximum likelihood of a standard law solved directly, which the law
// itself answers through Distribution::DirectMaximumLikelihood and the
// estimator (samples/DirectLikelihoodEstimates.h) asks once it has walked
// the law's chain of shift, scale and logarithm; and the tools the laws'
// solutions share. Each solution lives beside its law.
//
// A solution sets only the estimated parameters, and only when every one
// of them is valid and finite: otherwise the law keeps its values and the
// answer is false, so that the direction search takes over.

#include "distributions/Distribution.h"
#include "params/Observation.h"

#include <cmath>
#include <cstdint>

// The records of a sample as a fit reads them, all in memory (a fit per
// simulated replicate reads every value a few times: the loops that sum
// over them make no call), and the order of the values by left bound.
class FitRecords {
public:
    FitRecords(const Observation* records, int count) : records_(records), count_(count) {}

    int Count() const { return count_; }
    const Observation* Records() const { return records_; }
    // The record at position i of the order by left bound.
    virtual const Observation& Ordered(int i) const = 0;

protected:
    ~FitRecords() = default;

private:
    const Observation* records_;
    int count_;
};

// One standard law's direct solution. The estimator recognises the chains
// Shift(Scale(law)), and for a law over a threshold Scale(law) too
// (threshold 0); threshold is the index of the outer shift's parameter
// when that shift is a fixed threshold, else -1.
class DirectFit {
public:
    // True for a law on the half-line whose outer shift is a threshold, so
    // that its scaled law without a shift is solved as well.
    virtual bool OverThreshold() const { return false; }
    // Sets the estimated parameters of law to the maximum of the likelihood
    // of the records; false, with law unchanged, when it cannot. With
    // censoredTaken a law that solves them takes values censored on the
    // right beside exact ones, by their survival.
    virtual bool Estimate(const FitRecords& data, Distribution& law, int threshold, bool censoredTaken) const = 0;
    // For the standard law under a logarithm, Ln(Shift(Scale(law))) and that
    // under a fixed Shift (threshold as above): false for laws not solved so.
    virtual bool SolvesLogarithm() const { return false; }
    virtual bool EstimateLogarithm(const FitRecords& data, Distribution& law, int threshold) const;

protected:
    ~DirectFit() = default;
};

namespace directfit {

// Calls visit(record) for every record of positive weight; false as soon as
// visit refuses one.
template <class Visit>
bool ForEachWeighted(const FitRecords& data, Visit visit) {
    const int n = data.Count();
    const Observation* records = data.Records();
    for (int i = 0; i < n; ++i)
        if (records[i].weight > 0 && !visit(records[i])) return false;
    return true;
}

// Calls fn(value, weight) for every record of positive weight; false when
// a record is not exact.
template <class Fn>
bool ForEachValue(const FitRecords& data, Fn fn) {
    return ForEachWeighted(data, [&](const Observation& r) {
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
bool ForEachValueOrRightCensored(bool censoredTaken, const FitRecords& data, Fn fn) {
    return ForEachWeighted(data, [&](const Observation& r) {
        const std::int32_t kind = r.Kind();
        if (kind != Observation::KindExact && (kind != Observation::KindRightCensored || !censoredTaken)) return false;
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
bool Accept(Distribution& law, const int* index, const double* value, int count);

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

// Volume, weighted sum and weighted sum of magnitudes of the exact values;
// false when a record is not exact.
struct Totals {
    double N = 0, sum = 0, size = 0;
    bool Scan(const FitRecords& data);
};

// Weighted quartiles by the sample's order of values: the first value whose
// cumulative weight reaches a quarter and three quarters of the volume, and
// the median, the midpoint of the two middle values when the weight splits
// evenly between them. The order is trusted only when it ascends and carries
// the volume and the sum of the records; false otherwise.
struct Quartiles {
    double lower = NAN, median = NAN, upper = NAN;
    bool Scan(const FitRecords& data, const Totals& totals);
};

// The solution stands only when the law's bounds, outside which its density
// is not evaluated, hold every value (a log-normal law keeps 1e-40 times its
// scale as the lowest value); otherwise the parameters go back.
template <class Solve>
bool WithinBounds(const FitRecords& data, Distribution& law, Solve solve) {
    constexpr int kMaxParameters = 3;
    const int count = law.GetParameterCount();
    if (count > kMaxParameters) return false;
    double old[kMaxParameters];
    for (int k = 0; k < count; ++k) old[k] = law.GetParameter(k);
    if (!solve()) return false;
    const double lo = law.GetLowerBound(), hi = law.GetUpperBound();
    bool inside = true;
    ForEachValue(data, [&](double x, double) { inside = inside && x >= lo && x <= hi; });
    if (inside) return true;
    for (int k = 0; k < count; ++k) law.SetParameter(k, old[k]);
    return false;
}

}  // namespace directfit
