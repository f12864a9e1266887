#pragma once

// Guarded evaluation of floating-point formulas.
//
// A formula that overflows, divides by zero or performs an invalid operation
// (0 * inf, log of a negative number, ...) is a fault of the formula, not a
// value: the laws either answer a fixed value for it or report it to the
// caller. Both cases go through the helpers here, which watch the
// floating-point status flags during the evaluation and the finiteness of
// its result. Underflow and inexact results are not faults.

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// Thrown where a formula fault must reach the caller (a distribution
// function that gives no number, for example).
class FloatingPointFault : public std::runtime_error {
public:
    explicit FloatingPointFault(const std::string& what) : std::runtime_error(what) {}
};

namespace fpguard {

namespace detail {
// Runs body(context) with the fault flags cleared and reports whether any
// fault flag was raised meanwhile. The caller's flags are restored. Kept out
// of line so that the compiler cannot move the evaluation across the flag
// accesses.
bool RunWatched(void (*body)(void*), void* context);
}  // namespace detail

// Evaluates f() and stores its value in out. Returns false, leaving out
// untouched, when the evaluation raised a fault flag or gave a value that is
// not finite.
template <class R, class F>
bool TryEvaluate(F&& f, R& out) {
    static_assert(std::is_floating_point_v<R>, "guarded formulas give real numbers");
    struct Context {
        std::remove_reference_t<F>* f;
        R value;
    } context{&f, R(0)};
    const bool clean = detail::RunWatched(
        [](void* p) {
            auto* c = static_cast<Context*>(p);
            c->value = static_cast<R>((*c->f)());
        },
        &context);
    if (!clean || !std::isfinite(context.value)) return false;
    out = context.value;
    return true;
}

// The value of f(), or fallback when the evaluation faults.
template <class F, class R>
R Guarded(F&& f, R fallback) {
    R value = fallback;
    return TryEvaluate(std::forward<F>(f), value) ? value : fallback;
}

// The value of f(), or fallback when the evaluation faults; a value finite
// and within [lo, hi] is taken as it is, without reading the floating-point
// flags (reading them costs more than most formulas). Only such a value can
// hide a fault of an intermediate step (1 / (1 / 0) is 0), which the laws
// accept: their fault is a formula that gives no number. Any other value is
// evaluated again under watch.
template <class F, class R>
R GuardedInRange(F&& f, R lo, R hi, R fallback) {
    const R value = static_cast<R>(f());
    if (value >= lo && value <= hi) [[likely]]
        return value;
    if (!std::isfinite(value)) return fallback;
    return Guarded(std::forward<F>(f), fallback);
}

// A value of a distribution function that needs no further look: a number in
// [0, 1].
inline bool IsProbability(double F) { return F >= 0 && F <= 1; }

// A density value that needs no further look: finite and not negative.
inline bool IsDensityValue(double f) { return f >= 0 && f <= std::numeric_limits<double>::max(); }

// The value of f(); a fault throws FloatingPointFault with the given text.
template <class F>
auto Checked(F&& f, const std::string& what) {
    using R = std::decay_t<decltype(f())>;
    R value{};
    if (!TryEvaluate(std::forward<F>(f), value)) throw FloatingPointFault(what);
    return value;
}

}  // namespace fpguard
