#pragma once
// One record of a sample: an exact value, an interval or a censored value.
// Stored byte for byte as one record of the binary sample file, so the layout
// is fixed: int32 order, 4 bytes padding, double left, double right, int64 weight.

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct Observation {
    // A bound at or beyond this magnitude is infinite.
    static constexpr double Infinity = 1e100;

    // Kind() codes; 2 and 3 are never produced.
    enum : std::int32_t {
        KindExact = 0,
        KindInterval = 1,
        KindLeftCensored = 4,
        KindRightCensored = 5,
        KindUnbounded = 6,
    };

    std::int32_t order;
    std::int32_t padding;  // zeroed so that written records hold no stray bytes
    double left;
    double right;
    std::int64_t weight;   // 0 marks an empty record

    // An unbounded record.
    Observation() : order(0), padding(0), left(-Infinity), right(Infinity), weight(1) {}

    Observation(std::int32_t order_, double left_, double right_, std::int64_t weight_)
        : order(order_), padding(0), left(left_), right(right_), weight(weight_) {}

    // The equality test comes first, so [1e100, 1e100] is exact.
    std::int32_t Kind() const {
        if (left == right) return KindExact;
        const bool leftInf = left <= -Infinity;
        const bool rightInf = right >= Infinity;
        if (leftInf && rightInf) return KindUnbounded;
        if (leftInf) return KindLeftCensored;
        if (rightInf) return KindRightCensored;
        return KindInterval;
    }

    // Order and weight are not compared.
    static bool SameBounds(const Observation& a, const Observation& b) {
        return a.left == b.left && a.right == b.right;
    }
};

static_assert(sizeof(Observation) == 32);
static_assert(std::is_standard_layout_v<Observation>);
static_assert(std::is_trivially_copyable_v<Observation>);
static_assert(offsetof(Observation, order) == 0);
static_assert(offsetof(Observation, left) == 8);
static_assert(offsetof(Observation, right) == 16);
static_assert(offsetof(Observation, weight) == 24);
