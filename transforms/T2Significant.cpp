/*
 * Rounds a sample's bounds to a number of decimal places after the inner transform has run. Apply
 * computes the power of ten once with DecimalFactor and hands RoundToDecimals to RoundRecords for
 * the bounds. The digit count is the wrapper's single own parameter, numbered after those of the
 * inner transform.
 */
#include "transforms/T2Significant.h"

#include <cmath>
#include <cstdint>

#include "core/TextUtils.h"
#include "transforms/TransformApply.h"

double DecimalFactor(int k) {
    // Past 400 steps the factor is already infinite or 0; the bound keeps a
    // wild k from costing billions of multiplications.
    const int steps = k < 0 ? (k < -400 ? 400 : -k) : (k > 400 ? 400 : k);
    double m = 1;
    for (int i = 0; i < steps; ++i) m = k > 0 ? m * 10 : m * 0.1;
    return m;
}

double RoundToDecimals(double x, double m) {
    const double y = x * m;
    constexpr double kTwo63 = 9223372036854775808.0;
    // Written as a negated range test so that NaN also returns here, before the cast.
    if (!(y >= -kTwo63 && y < kTwo63)) return x;
    const std::int64_t t = static_cast<std::int64_t>(y);
    const double f = std::fabs(y - static_cast<double>(t));
    const std::int64_t a = f >= 0.5 ? 1 : 0;
    const std::int64_t s = y > 0 ? 1 : -1;
    // The cast cut toward zero, so the correction steps away from it: 0.375 with m = 100 gives y =
    // 37.5, t = 37, a = 1 and 0.38, while -0.375 gives -0.38.
    return static_cast<double>(t + a * s) / m;
}

TSignificant::TSignificant(Transform* inner, int digits) : TWrapper(inner), digits_(digits) {
    SetClassCode("T2");
}

// The wrapper's destructor deletes its inner transform, so the copy needs one of its own.
Transform* TSignificant::Clone() const { return new TSignificant(CloneInner(), digits_); }

void TSignificant::SetOwnParam(int, double value) {
    // Truncated toward zero, held inside the int range.
    if (!(value == value))
        digits_ = 0;
    else if (value >= 2147483647.0)
        digits_ = 2147483647;
    else if (value <= -2147483648.0)
        digits_ = -2147483647 - 1;
    else
        digits_ = static_cast<int>(value);
}

const char* TSignificant::OwnName(int brief) const { return brief != 0 ? "Зн.з." : "Значимые знаки"; }

std::string TSignificant::ToText() const {
    SetDecimalPoint();
    return std::string(Code()) + "(" + InnerText() + "," + ToString(digits_) + ")";
}

std::string TSignificant::Description(int brief) const {
    const std::string k = ToString(digits_);
    const std::string d = InnerDescription(brief);
    if (brief != 0) {
        // The digits join the inner parameter list: "X(2)" with 3 digits becomes "X(2,3)".
        if (!d.empty() && d.back() == ')') return d.substr(0, d.size() - 1) + "," + k + ")";
        if (Inner() != nullptr) return d + " зн.ц. " + k;
        return std::string();
    }
    if (Inner() != nullptr) return d + " значимых цифр " + k;
    return "Значимых цифр " + k;
}

bool TSignificant::Apply(Sample* sample) const {
    ApplyInner(sample);
    const double m = DecimalFactor(digits_);
    RoundRecords(sample, [m](double x) { return RoundToDecimals(x, m); });
    return true;
}
