#pragma once
// The n+1 spacings of the ordered sample closed by the ends 0 and 1:
// D(1) = x(1), D(i) = x(i) - x(i-1), D(n+1) = 1 - x(n), handed out in order.

#include "criteria/uniformity/UniformityCriterion.h"

namespace uniformity {

template <class Use>
inline void ForEachSpacing(const Ordered& x, Use use) {
    double previous = 0;
    for (int i = 1; i <= x.n(); ++i) {
        const double xi = x(i);
        use(xi - previous);
        previous = xi;
    }
    use(1 - previous);
}

}  // namespace uniformity
