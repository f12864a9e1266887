#include "criteria/homogeneity/LawHomogeneityStatistics.h"

#include <algorithm>
#include <cmath>

namespace {

// Ascending order with values that are not numbers last, as the samples sort.
inline bool Before(double a, double b) { return a < b || (a == a && b != b); }

}  // namespace

double SmirnovDistance(std::span<const double> x, std::span<const double> y) {
    const std::size_t n1 = x.size(), n2 = y.size();
    const double dn1 = static_cast<double>(n1), dn2 = static_cast<double>(n2);
    double dPlus = 0, dMinus = 0;
    bool first = true;
    auto evaluate = [&](double F, double G) {
        const double dp = F > G ? F - G : 0;
        const double dm = G > F ? G - F : 0;
        if (first) {
            dPlus = dp;
            dMinus = dm;
            first = false;
            return;
        }
        if (!(dPlus > dp)) dPlus = dp;
        if (!(dMinus > dm)) dMinus = dm;
    };
    std::size_t i = 0, j = 0;
    double F = 0;
    while (i < n1) {
        while (j < n2 && y[j] < x[i]) {
            ++j;
            evaluate(F, static_cast<double>(j) / dn2);
        }
        std::size_t r = 1;
        while (i + r < n1 && x[i + r] == x[i]) ++r;
        // The y values equal to x(i) step together with the x run.
        while (j < n2 && y[j] <= x[i]) ++j;
        i += r;
        F = static_cast<double>(i) / dn1;
        evaluate(F, static_cast<double>(j) / dn2);
    }
    return dPlus > dMinus ? dPlus : dMinus;
}

double ModifiedSmirnov(std::span<const double> x, std::span<const double> y) {
    const double n1 = static_cast<double>(x.size()), n2 = static_cast<double>(y.size());
    const double N = n1 + n2;
    return std::sqrt(n1 * n2 / N) * (SmirnovDistance(x, y) + N / (4.6 * n1 * n2));
}

double LehmannRosenblattT(std::span<const double> x, std::span<const double> y) {
    // One merge of the two ascending samples: each run of exactly equal
    // values, from either sample, shares the mean of the ranks it occupies.
    const std::size_t n1 = x.size(), n2 = y.size();
    double s0 = 0, s1 = 0;
    std::size_t i = 0, j = 0;
    double nextRank = 1;
    while (i < n1 || j < n2) {
        const bool fromX = i < n1 && (j == n2 || !Before(y[j], x[i]));
        const double v = fromX ? x[i] : y[j];
        std::size_t ex = fromX ? 1 : 0, ey = fromX ? 0 : 1;
        while (i + ex < n1 && x[i + ex] == v) ++ex;
        while (j + ey < n2 && y[j + ey] == v) ++ey;
        const double e = static_cast<double>(ex + ey);
        const double rank = (2 * nextRank + e - 1) / 2;
        for (std::size_t t = 0; t < ex; ++t) {
            const double d = rank - static_cast<double>(i + t) - 1;
            s0 += d * d;
        }
        for (std::size_t t = 0; t < ey; ++t) {
            const double d = rank - static_cast<double>(j + t) - 1;
            s1 += d * d;
        }
        i += ex;
        j += ey;
        nextRank += e;
    }
    const double dn1 = static_cast<double>(n1), dn2 = static_cast<double>(n2);
    const double N = dn1 + dn2;
    return s0 / (dn2 * N) + s1 / (dn1 * N) - (4 * dn1 * dn2 - 1) / (6 * N);
}

double AndersonDarlingPettittA2(std::span<const double> x, std::span<const double> y) {
    const std::span<const double> a = x.size() < y.size() ? x : y;
    const std::span<const double> b = x.size() < y.size() ? y : x;
    const std::size_t m = a.size(), n = b.size(), N = m + n;
    const double dm = static_cast<double>(m), dN = static_cast<double>(N);
    std::size_t pa = 0, pb = 0;
    double M = 0, sum = 0;
    for (std::size_t t = 1; t < N; ++t) {
        if (pa == m) {
            ++pb;
        } else if (pb == n || !(a[pa] > b[pb])) {
            ++pa;
            M += 1;
        } else {
            ++pb;
        }
        const double dt = static_cast<double>(t);
        const double u = dN * M - dm * dt;
        sum += u * u / (dt * (dN - dt));
    }
    return sum / (dm * static_cast<double>(n));
}

double KSampleAndersonDarlingA2(std::span<PooledValue> pooled, std::span<const int> sizes,
                                std::vector<PooledValue>& scratch, std::vector<double>& counts) {
    const std::size_t k = sizes.size(), N = pooled.size();
    // Merge the ascending blocks pairwise, log2(k) rounds, between pooled and
    // scratch; the blocks are already sorted, so this is O(N log k).
    scratch.resize(N);
    std::vector<std::size_t> starts;  // small: k + 1 entries
    starts.reserve(k + 1);
    std::size_t at = 0;
    for (int n : sizes) {
        starts.push_back(at);
        at += static_cast<std::size_t>(n);
    }
    starts.push_back(at);
    PooledValue* from = pooled.data();
    PooledValue* to = scratch.data();
    auto before = [](const PooledValue& p, const PooledValue& q) { return Before(p.value, q.value); };
    while (starts.size() > 2) {
        std::size_t out = 0;
        for (std::size_t b = 0; b + 1 < starts.size(); b += 2) {
            const std::size_t lo = starts[b], mid = starts[b + 1];
            const std::size_t hi = b + 2 < starts.size() ? starts[b + 2] : mid;
            std::merge(from + lo, from + mid, from + mid, from + hi, to + lo, before);
            starts[out++] = lo;
        }
        starts[out++] = N;
        starts.resize(out);
        std::swap(from, to);
    }
    if (from != pooled.data()) std::copy(from, from + N, pooled.data());

    // counts: f (this value's count per sample), M (cumulative), 1 / n.
    counts.assign(3 * k, 0.0);
    double* f = counts.data();
    double* M = counts.data() + k;
    double* inverse = counts.data() + 2 * k;
    for (std::size_t i = 0; i < k; ++i) inverse[i] = 1.0 / static_cast<double>(sizes[i]);
    const double dN = static_cast<double>(N);
    double B = 0, a2 = 0;
    std::size_t p = 0;
    while (p < N) {
        const double z = pooled[p].value;
        std::size_t q = p;
        do {
            f[pooled[q].sample] += 1;
            ++q;
        } while (q < N && std::fabs(pooled[q].value - z) < 1e-300);
        const double l = static_cast<double>(q - p);
        B += l;
        for (std::size_t i = 0; i < k; ++i) {
            M[i] += f[i];
            f[i] = 0;
        }
        // The last distinct value does not enter: there N - B is 0. One
        // division per distinct value: the per-sample terms differ from
        // dividing each in turn only in the last bits.
        if (q < N) {
            double sum = 0;
            for (std::size_t i = 0; i < k; ++i) {
                const double ni = static_cast<double>(sizes[i]);
                const double u = dN * M[i] - ni * B;
                sum += u * u * inverse[i];
            }
            a2 += l * sum / (dN * B * (dN - B));
        }
        p = q;
    }
    return a2;
}

double KSampleAndersonDarlingVariance(std::span<const int> sizes) {
    double k = static_cast<double>(sizes.size()), H = 0;
    long long total = 0;
    for (int n : sizes) {
        H += 1.0 / n;
        total += n;
    }
    // h = sum 1/i, i < N; g = sum over i < j < N of 1/((N - i) j), which is
    // sum over i of (the tail of h above i) / (N - i): O(N) in place of the
    // double sum, and kept per thread for the last N, which a simulation
    // repeats.
    thread_local long long cachedN = -1;
    thread_local double cachedH = 0, cachedG = 0;
    if (cachedN != total) {
        double g = 0, tail = 0;
        for (long long i = total - 1; i >= 1; --i) {
            g += tail / static_cast<double>(total - i);
            tail += 1.0 / static_cast<double>(i);
        }
        cachedN = total;
        cachedH = tail;
        cachedG = g;
    }
    const double h = cachedH, g = cachedG;
    const double N = static_cast<double>(total);
    const double a = (4 * g - 6) * k + (10 - 6 * g) * H - 4 * g + 6;
    const double b = (2 * g - 4) * k * k + 8 * h * k + (2 * g - 14 * h - 4) * H - 8 * h + 4 * g - 6;
    const double c = (6 * h + 2 * g - 2) * k * k + (4 * h - 4 * g + 6) * k + (2 * h - 6) * H + 4 * h;
    const double d = (2 * h + 6) * k * k - 4 * h * k;
    return (a * N * N * N + b * N * N + c * N + d) / (N - 1) / (N - 2) / (N - 3);
}
