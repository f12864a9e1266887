#pragma once
// The sums of Henze and Meintanis' T1 and T2 for an even kernel k:
//   A = Σi Σj [k(Y(i) - Y(j)) + k(Y(i) + Y(j))],
//   B = Σi Σj Σl [k(Y(i) - Y(j) - Y(l)) + k(Y(i) - Y(j) + Y(l))],
//   Q = Σi Σj Σl Σm [k((Y(i) - Y(j)) - (Y(l) - Y(m))) + k((Y(i) - Y(j)) + (Y(l) - Y(m)))].
//
// Regrouped to the same value: the n² differences Y(i) - Y(j) are n zeros and
// ±p for the n(n - 1)/2 gaps p of the pairs i < j. The set is symmetric and
// k is even, so B = 2 Σ_d Σl k(d - Y(l)) and Q = 2 Σ_d Σ_e k(d - e), and
//   B = 2 [n Σl k(Y(l)) + Σp Σl (k(p - Y(l)) + k(p + Y(l)))],
//   Q = 2 [n² k(0) + 4n Σp k(p) + 2 Σp (k(0) + k(2p)) + 4 Σ_{p<q} (k(p - q) + k(p + q))],
// about n⁴/4 kernels instead of 2n⁴, n³ for B. Even so the cost grows as n⁴,
// so a sample above GlobalOptions.QuadrupleSumMaxSize is not computed.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/StopPoll.h"
#include "core/TextUtils.h"
#include "params/GlobalOptions.h"

struct CharacteristicSums {
    double A = 0, B = 0, Q = 0;
};

// False, with one log line naming the test, when y is longer than the size
// in the options.
inline bool QuadruplesWithinLimit(std::size_t n, const char* test) {
    const int limit = GlobalOptions.QuadrupleSumMaxSize.load(std::memory_order_relaxed);
    if (n <= static_cast<std::size_t>(limit)) return true;
    Logger::Instance()->Log(std::string("Критерий ") + test + ": объём выборки " +
                            ToString(static_cast<unsigned long long>(n)) + " больше " +
                            ToString(static_cast<long long>(limit)) + ", статистика не вычисляется");
    return false;
}

// A thread's task asked to stop meanwhile (StopPoll) leaves Q not a number,
// which the statistic then gives as not computed.
template <class Kernel>
CharacteristicSums SumCharacteristicQuadruples(const std::vector<double>& y, Kernel k) {
    const std::size_t n = y.size();
    std::vector<double> gaps;
    gaps.reserve(n > 1 ? n * (n - 1) / 2 : 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) gaps.push_back(y[j] - y[i]);
    const double k0 = k(0.0), count = static_cast<double>(n);

    CharacteristicSums s;
    double onGaps = 0;  // Σp k(p)
    for (double p : gaps) onGaps += k(p);
    double sums = 0;
    for (std::size_t i = 0; i < n; ++i) sums += k(2 * y[i]);
    s.A = count * k0 + 2 * onGaps + sums;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) s.A += 2 * k(y[i] + y[j]);

    StopPoll stop;
    double b = 0;
    for (double l : y) b += count * k(l);
    for (double p : gaps) {
        if (stop.Step(n)) break;
        for (double l : y) b += k(p - l) + k(p + l);
    }
    s.B = 2 * b;

    double q = 0;
    for (std::size_t u = 0; u < gaps.size() && !stop.Step(gaps.size() - u); ++u) {
        const double p = gaps[u];
        double row = 0;
        for (std::size_t v = u + 1; v < gaps.size(); ++v) row += k(p - gaps[v]) + k(p + gaps[v]);
        q += 4 * row + 2 * (k0 + k(2 * p));
    }
    s.Q = stop.Stopped() ? std::numeric_limits<double>::quiet_NaN()
                         : 2 * (count * count * k0 + 4 * count * onGaps + q);
    return s;
}
