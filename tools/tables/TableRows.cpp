/*
 * Holds the arithmetic of a single row: its levels, the points read off sorted statistics, their
 * Monte Carlo error and the seed. RowLevels and RowPoints must produce the same order, since a
 * point belongs to the level at its position. FivePercentError picks the quantiles that
 * RelativeError judges. All functions here depend on their arguments alone, and those that take
 * statistics expect them sorted ascending.
 */
#include "tools/tables/TableRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "criteria/framework/CriterionBase.h"

namespace tables {

namespace {

// The 97.5% quantile of the standard normal law, for a two-sided 95% interval.
constexpr double kZ975 = 1.959963984540054;

}  // namespace

// The tail probabilities descend, so p itself is walked backwards and 1 - p forwards to keep the
// levels ascending. Two tails give 18 levels, 0.0005 to 0.25 and then 0.75 to 0.9995; the other
// kinds give 9.
svector RowLevels(int kind) {
    svector levels;
    switch (kind) {
    case kLeftTail:
        for (auto it = std::rbegin(kTailProbabilities); it != std::rend(kTailProbabilities); ++it)
            levels.push_back(*it);
        break;
    case kAbsoluteTail:
        for (double p : kTailProbabilities) levels.push_back(1 - p / 2);
        break;
    case kTwoTails:
        for (auto it = std::rbegin(kTailProbabilities); it != std::rend(kTailProbabilities); ++it)
            levels.push_back(*it / 2);
        for (double p : kTailProbabilities) levels.push_back(1 - p / 2);
        break;
    default:
        for (double p : kTailProbabilities) levels.push_back(1 - p);
        break;
    }
    return levels;
}

svector RowPoints(int kind, const std::vector<double>& sorted) {
    svector points;
    // Here quantile and level differ: for p = 0.05 the 0.95 quantile of |S| stands under 0.975,
    // because a statistic symmetric about 0 exceeds that point with probability p/2.
    if (kind == kAbsoluteTail) {
        for (double p : kTailProbabilities) points.push_back(RoundPoint(Quantile(sorted, 1 - p)));
        return points;
    }
    for (double level : RowLevels(kind)) points.push_back(RoundPoint(Quantile(sorted, level)));
    return points;
}

// For {1, 2, 4, 8} and q = 0.5 the position is 1.5, giving 2 + 0.5 * (4 - 2) = 3. An empty input
// gives 0.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double h = (static_cast<double>(sorted.size()) - 1) * q;
    const auto i = static_cast<std::size_t>(std::floor(h));
    // At q = 1 there is no next value to interpolate towards.
    if (i + 1 >= sorted.size()) return sorted.back();
    return sorted[i] + (h - static_cast<double>(i)) * (sorted[i + 1] - sorted[i]);
}

double RelativeError(const std::vector<double>& sorted, double q) {
    const auto n = static_cast<double>(sorted.size());
    // Infinite error, so too few values can never pass for a precise point.
    if (sorted.size() < 2) return HUGE_VAL;
    // The count of values below the quantile is binomial, here taken as normal. For n = 10000 and
    // q = 0.95, half is about 42.7 and the interval runs from index 9457 to 9543; the clamps keep
    // small samples inside the array.
    const double half = kZ975 * std::sqrt(n * q * (1 - q));
    const double lo = std::clamp(std::floor(n * q - half), 0.0, n - 1);
    const double hi = std::clamp(std::ceil(n * q + half), 0.0, n - 1);
    const double width = (sorted[static_cast<std::size_t>(hi)] - sorted[static_cast<std::size_t>(lo)]) / 2;
    if (width == 0) return 0;
    // A point at or next to 0 is measured against the statistic's spread.
    const double size =
        std::max(std::fabs(Quantile(sorted, q)), 0.01 * (Quantile(sorted, 0.75) - Quantile(sorted, 0.25)));
    return size > 0 ? width / size : HUGE_VAL;
}

double FivePercentError(int kind, const std::vector<double>& sorted) {
    switch (kind) {
    case kLeftTail: return RelativeError(sorted, 0.05);
    case kTwoTails: return std::max(RelativeError(sorted, 0.025), RelativeError(sorted, 0.975));
    default: return RelativeError(sorted, 0.95);
    }
}

// Reversing nine entries leaves the fifth in place, so 4 holds for left-tail rows too, and two
// tails give 4 and 13. Changing the list of probabilities can shift these positions.
std::vector<std::size_t> FivePercentIndexes(int kind) {
    // p = 0.05 is the fifth of the tail probabilities in every layout.
    if (kind == kTwoTails) return {4, std::size(kTailProbabilities) + 4};
    return {4};
}

double RoundPoint(double value) {
    if (!std::isfinite(value) || value == 0) return value;
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::strtod(text, nullptr);
}

std::uint32_t RowSeed(const std::string& name, const VolumeList& sizes) {
    // FNV-1a over the name, a separator and the sizes in decimal; kept
    // positive, since seeds travel as signed integers.
    std::uint32_t h = 2166136261u;
    // Unsigned bytes matter: a negative char would be sign-extended and alter the upper bits of
    // the hash.
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 16777619u;
    };
    for (unsigned char c : name) mix(c);
    // The separator before each size keeps {3, 35} and {33, 5} from feeding in the same
    // characters.
    for (std::int64_t n : sizes) {
        mix('/');
        for (char c : std::to_string(n)) mix(static_cast<unsigned char>(c));
    }
    return h & 0x7fffffffu;
}

}  // namespace tables
