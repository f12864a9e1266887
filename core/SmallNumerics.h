#pragma once
// Small numeric helpers used all over the laws, criteria and estimation code.

#include <concepts>
#include <cstdint>

// Process-wide multiplicative generator with a 15-bit output, for random
// perturbations in the maximisers and simulated measurement errors. It is not
// the reproducible generator of the laws. Safe to call from any thread: each
// draw is one atomic update of the shared state.
int RandomInt15();
// Sets the shared state to the seed (upper 32 bits zero).
void SeedRandom(std::int32_t seed);
// a + r/32767 * (b - a) for r = RandomInt15(): a for r = 0, b for r = 32767.
double RandomUniform(double a, double b);

// The smaller of two numbers; b when they compare equal, a when either is not
// a number (the laws' bound arithmetic relies on both NaN rules).
inline double Min(double a, double b) { return (a < b || a != a || b != b) ? a : b; }
// The larger of two numbers; b when they compare equal or either is not a
// number.
inline double Max(double a, double b) { return a > b ? a : b; }

inline double Square(double x) { return x * x; }
inline long double Square(long double x) { return x * x; }
// Integers are squared in double, so that large counts do not overflow.
template <std::integral T>
inline double Square(T x) {
    const double d = static_cast<double>(x);
    return d * d;
}

inline double Cube(double x) { return x * x * x; }

// -1, 0 or 1.
inline double Sign(double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); }

// The parabola y = a x^2 + b x + c through three points, stored in coef as
// (a, b, c). Returns the abscissa of its maximum, or 0 when it opens upwards or
// is degenerate (then coef is all zero).
double FitParabola(double x1, double x2, double x3, double y1, double y2, double y3,
                   double coef[3]);
// (coef[0] x + coef[1]) x + coef[2].
inline double EvalParabola(double x, const double coef[3]) {
    return (coef[0] * x + coef[1]) * x + coef[2];
}
