#pragma once
// The sum of the logarithms of many factors, formed as the logarithm of their
// running product: one logarithm per run of factors instead of one per factor,
// the main cost of the entropy statistics. The product is renormalised by
// frexp before it can leave the range of doubles, and a factor outside
// [1e-20, 1e20] goes to its own logarithm, so nothing overflows or
// underflows. Each multiplication adds half a unit in the last place, so the
// sum differs from the sum of single logarithms by about k * 1e-16 for k
// factors: far below what a table of percentage points resolves.
// A factor that is zero, negative or not a number has no logarithm: the sum
// is then NaN.

#include <cmath>
#include <limits>
#include <numbers>

namespace uniformity {

class LogSum {
public:
    void Add(double factor) {
        if (factor >= 1e-20 && factor <= 1e20) {
            product_ *= factor;
            if (product_ < 1e-200 || product_ > 1e200) Renormalise();
        } else if (factor > 0) {
            logs_ += std::log(factor);
        } else {
            defined_ = false;
        }
    }

    double Value() const {
        if (!defined_) return std::numeric_limits<double>::quiet_NaN();
        return logs_ + std::log(product_) + exponent_ * std::numbers::ln2;
    }

private:
    void Renormalise() {
        int e = 0;
        product_ = std::frexp(product_, &e);
        exponent_ += e;
    }

    double product_ = 1;
    double logs_ = 0;
    long exponent_ = 0;
    bool defined_ = true;
};

}  // namespace uniformity
