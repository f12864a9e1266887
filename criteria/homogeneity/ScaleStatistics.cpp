/*
 * Computes statistics that compare the spread of several samples, and builds the laws some of them
 * are referred to. Each statistic reads the request's sample list, checks sizes and spread before
 * dividing, and returns kStatisticNotComputed when a check fails. Levene's statistic turns records
 * into distances from a centre, lays them out as groups and leaves the rest to the analysis of
 * variance; the Layard and Z-variance statistics work from sample moments instead. Moments, groups
 * and sorted values live in per-thread buffers that the next call on the thread overwrites.
 */
#include "criteria/homogeneity/ScaleStatistics.h"

#include <cmath>

#include "core/MedianOfSorted.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "distributions/D19Gamma.h"
#include "distributions/D21BetaSecondKind.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "samples/Sample.h"

std::vector<RecordMoments>& ThreadMoments() {
    thread_local std::vector<RecordMoments> moments;
    return moments;
}

// Entry j of out belongs to sample j, which ZVarianceStatistic relies on when it pairs the two. On
// failure out may still hold the moments of the samples before the rejected one, so it is
// meaningful only after true.
bool ReadMoments(const ParametersSet& request, int minRecords, std::vector<RecordMoments>& out) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    out.clear();
    if (samples.empty()) return false;
    for (const Sample* s : samples) {
        if (s == nullptr || s->Count() < minRecords || s->Count() <= 0) return false;
        out.push_back(MomentsOf(*s));
    }
    return true;
}

GroupedValues& ThreadGroups() {
    thread_local GroupedValues groups;
    return groups;
}

// For the groups {1, 3} and {5, 7}, ends is {2, 4}, the grand mean 4 and the group means 2 and 6.
// Then between = 16, within = 4 and F = (16 / 1) / (4 / 2) = 8.
double OneWayAnovaF(const GroupedValues& groups) {
    const std::size_t k = groups.ends.size();
    const std::size_t total = groups.values.size();
    if (k < 2 || total <= k) return kStatisticNotComputed;
    double grand = 0;
    for (double v : groups.values) grand += v;
    grand /= static_cast<double>(total);
    double between = 0, within = 0;
    std::size_t begin = 0;
    for (std::size_t end : groups.ends) {
        const double n = static_cast<double>(end - begin);
        // The ends must ascend, as the subtraction is unsigned; an empty group gives n = 0 and
        // stops here, before its mean would divide by zero.
        if (!(n > 0)) return kStatisticNotComputed;
        double mean = 0;
        for (std::size_t i = begin; i < end; ++i) mean += groups.values[i];
        mean /= n;
        for (std::size_t i = begin; i < end; ++i) within += (groups.values[i] - mean) * (groups.values[i] - mean);
        between += n * (mean - grand) * (mean - grand);
        begin = end;
    }
    if (!(within > 0)) return kStatisticNotComputed;
    const double kk = static_cast<double>(k), nn = static_cast<double>(total);
    return (between / (kk - 1)) / (within / (nn - kk));
}

namespace {

double Centre(const Sample& s, LeveneCentre centre, double trim, std::vector<double>& sorted) {
    const int n = s.Count();
    if (centre == LeveneCentre::Mean) return RecordMean(s);
    ReadOrderedValues(s, sorted);
    if (centre == LeveneCentre::Median) return MedianOfSorted(sorted.data(), static_cast<std::size_t>(n));
    // The summed range follows the whole part of t, the divisor t itself.
    const std::size_t g = static_cast<std::size_t>(trim);
    double sum = 0;
    // Adding g to i, rather than taking it from n, keeps the unsigned comparison from wrapping.
    // With t = 1.5 and n = 6, g is 1, so sorted[1] to sorted[4] are summed and divided by 3.
    for (std::size_t i = g; i + g < static_cast<std::size_t>(n); ++i) sum += sorted[i];
    return sum / (n - 2 * trim);
}

}  // namespace

// Fills the thread's shared groups, so a caller must not keep data of its own in ThreadGroups()
// across this call. The trim is checked before Centre converts it to an unsigned count, and the
// negated test also rejects NaN.
double LeveneStatistic(const ParametersSet& request, LeveneCentre centre, double trim) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    if (samples.size() < 2) return kStatisticNotComputed;
    thread_local std::vector<double> sorted;
    GroupedValues& groups = ThreadGroups();
    groups.Clear();
    for (const Sample* s : samples) {
        if (s == nullptr || s->Count() <= 0) return kStatisticNotComputed;
        // The trimming comes from requests and peers: it must leave values.
        if (centre == LeveneCentre::TrimmedMean && !(trim >= 0 && 2 * trim < s->Count()))
            return kStatisticNotComputed;
        const double c = Centre(*s, centre, trim, sorted);
        for (int i = 0; i < s->Count(); ++i) groups.values.push_back(std::fabs(s->xa(i) - c));
        groups.EndGroup();
    }
    return OneWayAnovaF(groups);
}

// An F variable is nu2 / nu1 times a beta variable of the second kind. For nu1 = 4 and nu2 = 10
// the shapes are 2 and 5 and the scale is 2.5. Each call allocates a new law, so callers must
// allow for null as well as for disposing of the result.
Distribution* NewFisherLaw(double nu1, double nu2) {
    if (!(nu1 > 0) || !(nu2 > 0)) return nullptr;
    return new DShift(new DScale(new D21(nu1 * 0.5, 0, nu2 * 0.5, 0), nu2 / nu1, 0), 0.0, 0);
}

double LayardStatistic(const ParametersSet& request, bool pooledKurtosis) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    if (samples.empty()) return kStatisticNotComputed;
    thread_local std::vector<double> logVariances, weights;
    logVariances.clear();
    weights.clear();
    double total = 0, sumQ = 0, sumR = 0, sampleKurtoses = 0, weightedLogs = 0, sumWeights = 0;
    for (const Sample* s : samples) {
        if (s == nullptr || s->Count() < 2) return kStatisticNotComputed;
        const RecordMoments m = MomentsOf(*s);
        // A sample without spread has to stop here: its variance would enter a logarithm and its
        // ss a divisor below.
        if (!(m.ss > 0)) return kStatisticNotComputed;
        double r = 0;
        for (int i = 0; i < s->Count(); ++i) {
            const double e = (s->xa(i) - m.mean) * (s->xa(i) - m.mean);
            r += e * e;
        }
        const double w = m.n - 1;
        const double logV = std::log(m.ss / w);
        logVariances.push_back(logV);
        weights.push_back(w);
        weightedLogs += w * logV;
        sumWeights += w;
        total += m.n;
        sumQ += m.ss;
        sumR += r;
        // This is n times the sample's own kurtosis n r / ss^2, so dividing the sum by total gives
        // the mean weighted by size.
        sampleKurtoses += m.n * m.n * r / (m.ss * m.ss);
    }
    const double kurtosis = pooledKurtosis ? total * sumR / (sumQ * sumQ) : sampleKurtoses / total;
    // The excess kurtosis plus 2. A two-record sample has deviations +d and -d, so its kurtosis is
    // 2 * 2d^4 / (2d^2)^2 = 1, which on its own makes tau 0.
    const double tau = kurtosis - 3 + 2;
    // Every kurtosis is at least 1, so tau is 0 only when each sample is two
    // records; rounding may leave a trace of it.
    if (!(tau > 1e-12)) return kStatisticNotComputed;
    const double mean = weightedLogs / sumWeights;
    double spread = 0;
    for (std::size_t i = 0; i < logVariances.size(); ++i)
        spread += weights[i] * (logVariances[i] - mean) * (logVariances[i] - mean);
    return spread / tau;
}

double ZVarianceStatistic(const ParametersSet& request, bool modified) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    const std::size_t k = samples.size();
    if (k < 2) return kStatisticNotComputed;
    std::vector<RecordMoments>& moments = ThreadMoments();
    // The modified form needs three records because the kurtosis below divides by n - 2; the plain
    // form needs two for the variance's n - 1.
    if (!ReadMoments(request, modified ? 3 : 2, moments)) return kStatisticNotComputed;
    double total = 0, sse = 0;
    for (const RecordMoments& m : moments) {
        total += m.n;
        sse += m.ss;
    }
    const double kk = static_cast<double>(k);
    if (!(total > kk) || !(sse > 0)) return kStatisticNotComputed;
    // The pooled variance, the common yardstick for every sample's own variance.
    const double mse = sse / (total - kk);
    // The modified coefficient rests on the mean kurtosis of the samples.
    double meanKurtosis = 0;
    if (modified) {
        for (std::size_t j = 0; j < k; ++j) {
            const RecordMoments& m = moments[j];
            if (!(m.ss > 0)) return kStatisticNotComputed;
            // Sigma divides by n here, while the variance in the final loop divides by n - 1; the
            // two are not interchangeable.
            const double sigma = std::sqrt(m.ss / m.n);
            double sum = 0;
            for (int i = 0; i < samples[j]->Count(); ++i) {
                const double u = (samples[j]->xa(i) - m.mean) / sigma;
                sum += u * u * u * u;
            }
            meanKurtosis += sum / (m.n - 2);
        }
        meanKurtosis /= kk;
    }
    double s = 0;
    for (const RecordMoments& m : moments) {
        double c = 1.0 / m.n + 2.0;
        if (modified) {
            // With n = 10 and a mean kurtosis of 3, b is about 0.973, e is 3.088 and c about 1.84,
            // against 2.1 for the plain coefficient.
            const double b = (0.2 / m.n + 2.9) / meanKurtosis;
            const double e = (m.n - 1.8 * meanKurtosis + 14.7) * 1.6 / m.n;
            c = 2.0 * std::pow(b, e);
        }
        const double variance = m.ss / (m.n - 1);
        // The second root is of c (n - 1.5), which stays positive for the two or more records
        // required above. A sample whose variance equals mse gives a z near 0.
        const double z = std::sqrt((m.n - 1) * c * variance / mse) - std::sqrt((m.n - 1) * c - c * 0.5);
        s += z * z;
    }
    return s / (kk - 1);
}

// For k = 5 this is a gamma law of shape 2 scaled by 0.5. The bound k >= 2 keeps the shape
// positive and the divisor away from zero.
Distribution* NewChiSquareOverDfLaw(double k) {
    if (!(k >= 2)) return nullptr;
    return new DScale(new D19((k - 1) * 0.5, 0), 2.0 / (k - 1), 0);
}

bool HeaderRange(const Sample* sample, double& range) {
    if (sample == nullptr || sample->Count() < 2) return false;
    const double lower = sample->GetLowerBound(), upper = sample->GetUpperBound();
    // Written as negated comparisons so that a NaN bound is refused along with an infinite one;
    // range is then left as it was.
    if (!(std::fabs(lower) < Observation::Infinity) || !(std::fabs(upper) < Observation::Infinity)) return false;
    range = upper - lower;
    return true;
}

bool OrderedRange(const Sample* sample, double& range) {
    if (sample == nullptr || sample->Count() < 2) return false;
    range = sample->OrderedXa(sample->Count() - 1) - sample->OrderedXa(0);
    return true;
}
