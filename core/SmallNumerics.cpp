/*
 * Supplies process-wide 15-bit pseudo-random draws and a three-point parabola fit. The draws share
 * one atomic state, which SeedRandom replaces and RandomInt15 advances, also on behalf of
 * RandomUniform; the fit keeps no state.
 */
#include "core/SmallNumerics.h"

#include <atomic>
#include <cmath>

namespace {

constexpr std::uint64_t kMultiplier15 = 302875106592253ULL;  // 13^13
constexpr std::uint64_t kMask59 = (1ULL << 59) - 1;

std::atomic<std::uint64_t> randomState{1};

}  // namespace

int RandomInt15() {
    std::uint64_t old = randomState.load(std::memory_order_relaxed);
    std::uint64_t next;
    // A failed exchange reloads old with the current state, so next must be computed afresh on
    // each try.
    do {
        next = (old * kMultiplier15) & kMask59;
    } while (!randomState.compare_exchange_weak(old, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void SeedRandom(std::int32_t seed) {
    randomState.store(static_cast<std::uint32_t>(seed), std::memory_order_relaxed);
}

double RandomUniform(double a, double b) {
    static constexpr long double kScale = 1.0L / 32767.0L;
    const int r = RandomInt15();
    return static_cast<double>(a + r * kScale * (b - a));
}

double FitParabola(double x1, double x2, double x3, double y1, double y2, double y3,
                   double coef[3]) {
    coef[0] = coef[1] = coef[2] = 0.0;
    const double d = x1 * x1 * x2 + x3 * x3 * x1 + x2 * x2 * x3 - x2 * x3 * x3 - x1 * x2 * x2 -
                     x1 * x1 * x3;
    // Negated so that a NaN determinant also counts as degenerate.
    if (!(std::fabs(d) > 1e-15)) {
        return 0.0;
    }
    // Cofactors of the rows (x_i^2, x_i, 1); the inverse is their transpose / d.
    const double c11 = x2 - x3, c12 = x3 * x3 - x2 * x2, c13 = x2 * x2 * x3 - x3 * x3 * x2;
    const double c21 = x3 - x1, c22 = x1 * x1 - x3 * x3, c23 = x3 * x3 * x1 - x1 * x1 * x3;
    const double c31 = x1 - x2, c32 = x2 * x2 - x1 * x1, c33 = x1 * x1 * x2 - x2 * x2 * x1;
    coef[0] = (c11 * y1 + c21 * y2 + c31 * y3) / d;
    coef[1] = (c12 * y1 + c22 * y2 + c32 * y3) / d;
    coef[2] = (c13 * y1 + c23 * y2 + c33 * y3) / d;
    // A zero leading coefficient stops here too, before the division; coef retains the fit. Points
    // (0, 0), (1, 1), (2, 0) give d = -2, coef = (-1, 2, 0) and a maximum at 1.
    if (coef[0] >= 0) {
        return 0.0;
    }
    return -coef[1] / (2 * coef[0]);
}
