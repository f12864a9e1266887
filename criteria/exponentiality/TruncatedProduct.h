#pragma once
// ⌊V·p⌋ of the exact product of a count and a stored double: the group size
// of the Harris and Gnedenko tests. The product is never rounded first, so
// a p stored just below its decimal (0.3, 0.6, 0.7) gives one less where
// V·p would be whole in decimals: V = 10, p = 0.3 gives 2.
//
// p = m·2^-s with m the 53-bit integer significand; V·m fits in 128 bits
// for every 64-bit V, and the shift truncates it exactly.

#include <cmath>
#include <cstdint>

inline std::int64_t TruncatedProduct(std::int64_t volume, double p) {
    if (!(p > 0) || volume <= 0 || !std::isfinite(p)) return 0;
    int exponent = 0;
    const double fraction = std::frexp(p, &exponent);  // p = fraction·2^exponent, fraction in [0.5, 1)
    const auto significand = static_cast<unsigned __int128>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    const unsigned __int128 product = significand * static_cast<unsigned __int128>(volume);
    if (shift <= 0) return INT64_MAX;  // p ≥ 2^53: saturates
    if (shift >= 128) return 0;
    const unsigned __int128 truncated = product >> shift;
    return truncated > static_cast<unsigned __int128>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(truncated);
}
