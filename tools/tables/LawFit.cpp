/*
 * Finds the law that lies closest to a sample of statistics sorted in ascending order.
 * FitStatisticLaw takes the sample's moments, derives from them a starting point for each
 * candidate family, and lets NelderMead move the parameters to the smallest Anderson-Darling
 * distance. A candidate reaches its law only through law text, parsed anew for each trial point,
 * so the distance is measured on the same text form that gives the result. The Kolmogorov distance
 * is computed for a kept fit but does not influence the choice.
 */
#include "tools/tables/LawFit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numeric>

#include "core/TextUtils.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"

namespace tables {

namespace {

struct Moments {
    double mean, sd, skew, min, max;
};

// Needs at least one value and ascending order, as the ends of the vector are taken for the
// minimum and maximum. The moments divide by n: 0, 0, 3 has mean 1, second and third central
// moments 2 and 2, and skewness 2 / 2^1.5, about 0.71. Equal values get skewness 0 instead of a
// division by zero.
Moments MomentsOf(const std::vector<double>& v) {
    const double n = static_cast<double>(v.size());
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / n;
    double m2 = 0, m3 = 0;
    for (double x : v) {
        const double d = x - mean;
        m2 += d * d;
        m3 += d * d * d;
    }
    m2 /= n;
    m3 /= n;
    return {mean, std::sqrt(m2), m2 > 0 ? m3 / std::pow(m2, 1.5) : 0, v.front(), v.back()};
}

// The rounding is part of the search, since distances are computed from the rounded text.
std::string Number(double x) { return ToExactString(x, 10); }

// A candidate family: its law text from a parameter vector, and starting
// values with simplex steps.
struct Candidate {
    std::function<std::string(const std::vector<double>&)> text;
    // Both have one number per parameter, in the order in which `text` reads them.
    std::vector<double> start, steps;
};

// Johnson SB on (m, m + s): z = g + d ln(y / (1 - y)), y = (x - m) / s.
// `reach` scales the support beyond the values: a far outlying largest value
// needs a long right tail, which a tight support cannot start from.
Candidate JohnsonSb(const std::vector<double>& v, const Moments& mo, double reach) {
    const double range = mo.max - mo.min;
    // The support starts 5% of the range below the smallest value, so `reach` must exceed 1.05 to
    // cover the largest. At 1.1, y runs from about 0.045 to 0.955 and both logarithms below are
    // finite; at 4 the largest value has y = 0.2625.
    const double m = mo.min - 0.05 * range, s = reach * range;
    double sum = 0, sum2 = 0;
    for (double x : v) {
        const double y = (x - m) / s;
        const double l = std::log(y / (1 - y));
        sum += l;
        sum2 += l * l;
    }
    const double n = static_cast<double>(v.size());
    // The floor keeps the root and the division below defined when the variance is zero or
    // rounding makes it negative.
    const double lm = sum / n, lsd = std::sqrt(std::max(1e-12, sum2 / n - lm * lm));
    // Chosen so that z has mean 0 and deviation 1 over the sample: with lm = 0.5 and lsd = 2, d is
    // 0.5 and g is -0.25.
    const double d = 1 / lsd, g = -lm * d;
    // The parameters run g, d, s, m, scale before shift. The step for g has a constant part, since
    // g can be 0 and a zero step would leave the simplex flat in that direction.
    return {[](const std::vector<double>& p) {
                return "Shift(Scale(D23(" + Number(p[0]) + "," + Number(p[1]) + ")," + Number(p[2]) + ")," +
                       Number(p[3]) + ")";
            },
            {g, d, s, m},
            {0.2 + 0.1 * std::fabs(g), 0.2 * d, 0.1 * s, 0.02 * range}};
}

// Johnson SB fitted to ln(x - c), c a little below the smallest value: for
// statistics whose right tail is long on the scale of their bulk (quadratic
// statistics with only a scale estimated), which no SB on x itself follows.
Candidate LogJohnsonSb(const std::vector<double>& v, const Moments& mo) {
    // Lies 1% of the range below the smallest value, so each logarithm is of a positive number.
    const double c = mo.min - 0.01 * (mo.max - mo.min);
    std::vector<double> logs(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) logs[i] = std::log(v[i] - c);
    // The logarithm keeps the order, so `logs` is still sorted as MomentsOf requires.
    const Candidate inner = JohnsonSb(logs, MomentsOf(logs), 1.1);
    std::vector<double> start = inner.start, steps = inner.steps;
    // Placed after the four SB parameters, which keep their positions for the inner text function;
    // that function is copied into the lambda because `inner` ends here.
    start.push_back(c);
    steps.push_back(0.005 * (mo.max - mo.min));
    return {[sb = inner.text](const std::vector<double>& p) {
                return "Shift(Ln(" + sb({p[0], p[1], p[2], p[3]}) + ")," + Number(p[4]) + ")";
            },
            std::move(start), std::move(steps)};
}

// Gamma of shape k and scale s from m: k from the skewness.
Candidate Gamma(const Moments& mo) {
    // A gamma law has skewness 2 / sqrt(k), hence k = 4 / skew^2: skewness 1 and deviation 2 give
    // k = 4 and s = 1. Small or negative skewness is raised to 0.05, which starts k at 1600.
    const double skew = std::max(0.05, mo.skew);
    const double k = std::min(1e4, 4 / (skew * skew));
    const double s = mo.sd / std::sqrt(k);
    // mean - k * s matches the mean, but the start must stay below the smallest value: a value
    // outside the support makes the distance infinite.
    const double m = std::min(mo.mean - k * s, mo.min - 1e-6 * (mo.max - mo.min));
    return {[](const std::vector<double>& p) {
                return "Shift(Scale(D19(" + Number(p[0]) + ")," + Number(p[1]) + ")," + Number(p[2]) + ")";
            },
            {k, s, m},
            {0.2 * k, 0.2 * s, 0.1 * mo.sd}};
}

// Third-kind beta of shapes a, b and theta on (m, m + s).
Candidate BetaThird(const Moments& mo, double reach) {
    // Uses only the range, with the same support as JohnsonSb for the same `reach`; the shapes
    // start equal and are left to the search.
    const double range = mo.max - mo.min;
    return {[](const std::vector<double>& p) {
                return "Shift(Scale(D22(" + Number(p[0]) + "," + Number(p[1]) + "," + Number(p[2]) + ")," +
                       Number(p[3]) + ")," + Number(p[4]) + ")";
            },
            {3, 3, 1, reach * range, mo.min - 0.05 * range},
            {1, 1, 0.3, 0.1 * reach * range, 0.02 * range}};
}

}  // namespace

double AndersonDarlingDistance(const std::vector<double>& sorted, const Distribution& law) {
    const std::size_t n = sorted.size();
    std::vector<double> f(n);
    for (std::size_t i = 0; i < n; ++i) {
        f[i] = law.Cdf(sorted[i]);
        // Written as negations so that NaN is caught too. A 0 or 1 would make a logarithm below
        // infinite.
        if (!(f[i] > 0) || !(f[i] < 1)) return HUGE_VAL;
    }
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += (2.0 * static_cast<double>(i) + 1) * (std::log(f[i]) + std::log1p(-f[n - 1 - i]));
    // For a single value with probability 0.5 the sum is 2 ln 0.5 = -1.386, so A2 = -1 + 1.386 =
    // 0.386.
    return -static_cast<double>(n) - sum / static_cast<double>(n);
}

double KolmogorovDistance(const std::vector<double>& sorted, const Distribution& law) {
    const double n = static_cast<double>(sorted.size());
    double d = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const double f = law.Cdf(sorted[i]);
        // The empirical distribution jumps at each value, so the gap is taken on both sides of the
        // jump. Probabilities 0.3 and 0.9 for two values give gaps 0.2 and 0.3, then 0.1 and 0.4,
        // so D is 0.4.
        d = std::max({d, std::fabs((static_cast<double>(i) + 1) / n - f), std::fabs(f - static_cast<double>(i) / n)});
    }
    return d;
}

// Needs at least one parameter and a step for each. `f` may return infinity for a point that is
// not allowed, but not NaN, which would break the sort. The best vertex is never given up for a
// worse one, so the result is no worse than the start. The budget is checked between rounds, and a
// round that shrinks can run past it.
double NelderMead(const std::function<double(const std::vector<double>&)>& f, std::vector<double>& start,
                  const std::vector<double>& steps, int evaluations) {
    const std::size_t k = start.size();
    std::vector<std::vector<double>> simplex(k + 1, start);
    for (std::size_t i = 0; i < k; ++i) simplex[i + 1][i] += steps[i];
    std::vector<double> values(k + 1);
    for (std::size_t i = 0; i <= k; ++i) values[i] = f(simplex[i]);
    int used = static_cast<int>(k) + 1;
    std::vector<std::size_t> order(k + 1);
    while (used < evaluations) {
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
        const std::size_t best = order.front(), worst = order.back(), second = order[k - 1];
        // Stops when the vertices agree to a relative tolerance. If all are infinite the
        // difference is NaN, the test fails, and the search goes on until the budget is spent.
        if (std::fabs(values[worst] - values[best]) <= 1e-10 * (1 + std::fabs(values[best]))) break;
        std::vector<double> centre(k, 0.0);
        for (std::size_t i = 0; i <= k; ++i)
            if (i != worst)
                for (std::size_t j = 0; j < k; ++j) centre[j] += simplex[i][j] / static_cast<double>(k);
        // Points on the line through the centre and the worst vertex: 1 is that vertex, 0 the
        // centre, negative values the far side. With centre 4 and worst 6, -1 gives 2, -2 gives 0
        // and 0.5 gives 5.
        auto along = [&](double t) {
            std::vector<double> p(k);
            for (std::size_t j = 0; j < k; ++j) p[j] = centre[j] + t * (simplex[worst][j] - centre[j]);
            return p;
        };
        const std::vector<double> reflected = along(-1);
        const double fr = f(reflected);
        ++used;
        if (fr < values[best]) {
            const std::vector<double> expanded = along(-2);
            const double fe = f(expanded);
            ++used;
            if (fe < fr) {
                simplex[worst] = expanded;
                values[worst] = fe;
            } else {
                simplex[worst] = reflected;
                values[worst] = fr;
            }
        } else if (fr < values[second]) {
            simplex[worst] = reflected;
            values[worst] = fr;
        } else {
            // Contracts on the side of the better point: towards the reflected one if it beat the
            // worst vertex, otherwise back towards that vertex.
            const std::vector<double> contracted = along(fr < values[worst] ? -0.5 : 0.5);
            const double fc = f(contracted);
            ++used;
            if (fc < std::min(fr, values[worst])) {
                simplex[worst] = contracted;
                values[worst] = fc;
            } else {
                // No point on the line helped, so every vertex moves halfway to the best, which
                // stays and keeps its value.
                for (std::size_t i = 0; i <= k; ++i) {
                    if (i == best) continue;
                    for (std::size_t j = 0; j < k; ++j) simplex[i][j] = simplex[best][j] + 0.5 * (simplex[i][j] - simplex[best][j]);
                    values[i] = f(simplex[i]);
                    ++used;
                }
            }
        }
    }
    // Searched again because the last round may have replaced a vertex after `order` was made.
    const auto best = static_cast<std::size_t>(std::min_element(values.begin(), values.end()) - values.begin());
    start = simplex[best];
    return values[best];
}

// `sorted` must ascend. `fit` is written only when a candidate reaches a finite distance, so it is
// unchanged on false.
bool FitStatisticLaw(const std::vector<double>& sorted, LawFit& fit) {
    if (sorted.size() < 100 || sorted.front() == sorted.back()) return false;
    const Moments mo = MomentsOf(sorted);
    // Supports reaching far beyond the values, and the log scale, are tried
    // only when the tight ones fit worse than a sample of the law itself
    // would (A2 about 1).
    const Candidate candidates[] = {JohnsonSb(sorted, mo, 1.1), Gamma(mo),          BetaThird(mo, 1.1),
                                    JohnsonSb(sorted, mo, 4),   JohnsonSb(sorted, mo, 15), BetaThird(mo, 4),
                                    LogJohnsonSb(sorted, mo)};
    // The number of candidates at the front of the array that must be tried; it has to follow any
    // change in their order.
    constexpr std::size_t kTight = 3;
    bool found = false;
    for (std::size_t k = 0; k < std::size(candidates); ++k) {
        if (k == kTight && found && fit.andersonDarling <= 1) break;
        const Candidate& c = candidates[k];
        auto distance = [&](const std::vector<double>& p) {
            // Text that does not parse or a parameter out of range counts as infinitely far, which
            // turns the search away without separate bounds.
            const std::unique_ptr<Distribution> law(ParseDistribution(c.text(p), nullptr));
            if (law == nullptr) return HUGE_VAL;
            for (int i = 0; i < law->GetParameterCount(); ++i)
                if (!law->ParameterValid(i)) return HUGE_VAL;
            const double a2 = AndersonDarlingDistance(sorted, *law);
            return std::isfinite(a2) ? a2 : HUGE_VAL;
        };
        std::vector<double> p = c.start;
        // Fresh simplexes where the last one ended, until one gains little.
        double a2 = NelderMead(distance, p, c.steps, 1500);
        // At most six restarts. From A2 = 0.5 a pass must gain more than 0.0015 for another to
        // follow.
        for (int pass = 0; pass < 6; ++pass) {
            const double before = a2;
            a2 = NelderMead(distance, p, c.steps, 1500);
            if (!(a2 < before - 1e-3 * (1 + std::fabs(before)))) break;
        }
        // `fit` also holds the best distance so far, read only once `found` is set, so what the
        // caller left in it does not matter. A tie keeps the earlier candidate.
        if (!std::isfinite(a2) || (found && a2 >= fit.andersonDarling)) continue;
        // Cannot be null: the finite distance at `p` came from parsing this same text.
        const std::unique_ptr<Distribution> law(ParseDistribution(c.text(p), nullptr));
        fit.text = law->GetText();
        fit.andersonDarling = a2;
        fit.kolmogorov = KolmogorovDistance(sorted, *law);
        found = true;
    }
    return found;
}

}  // namespace tables
