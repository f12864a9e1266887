#pragma once
// The small multiplicative generator with a 15-bit output (the sequence of
// RandomInt15 and RandomUniform) as a value type with a state of its own, for
// callers that need a repeatable stream of their own: the exogenous range
// variables of the equations workbench draw from one per model, so that a
// simulation is fixed by its seed whatever other threads draw meanwhile.
//
// state <- (state * 13^13) mod 2^59; the draw is bits 16 to 30 of the new
// state. A state is never shared: one object, one thread at a time.

#include <cstdint>

class Random15 {
public:
    static constexpr std::uint64_t kMultiplier = 302875106592253ULL;  // 13^13
    static constexpr std::uint64_t kMask = (1ULL << 59) - 1;

    // The state of a generator never seeded is 1, as the shared generator's.
    Random15() = default;
    explicit Random15(std::int32_t seed) { Seed(seed); }

    // The state becomes the seed with the upper 32 bits zero.
    void Seed(std::int32_t seed) { state_ = static_cast<std::uint32_t>(seed); }

    // 0 .. 32767.
    int Next() {
        state_ = (state_ * kMultiplier) & kMask;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

    // a + r/32767 * (b - a) for r = Next(), the factor and the sums in
    // extended precision: r = 0 gives a, r = 32767 gives b.
    double Uniform(double a, double b) {
        static constexpr long double kScale = 1.0L / 32767.0L;
        const int r = Next();
        return static_cast<double>(a + r * kScale * (b - a));
    }

    std::uint64_t State() const { return state_; }

private:
    std::uint64_t state_ = 1;
};
