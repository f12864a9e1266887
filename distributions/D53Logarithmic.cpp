#include "distributions/D53Logarithmic.h"

#include "core/Rng.h"
#include "core/TextUtils.h"

#include <algorithm>
#include <cmath>

D53::D53(double theta, int estimated) : theta_(theta), estimated_(estimated) {
    SetCode("D53");
    DeclareParameters({{&theta_, &estimated_, kShapeKind, 0, 1, [](double v) { return v > 0 && v < 1; }}});
}

Distribution* D53::Clone() const { return new D53(theta_, estimated_); }

std::string D53::GetName(int shortForm) const { return shortForm ? "Лог" : "Логарифмическое"; }

std::string D53::GetDescription(int shortForm) const {
    return GetName(shortForm) + "(" + FormatDouble("%6.4", theta_) + ")";
}

// Distribution function: F(x) = S(x + 1) / L with L = -ln(1 - θ) and
// S(c) = ∫_0^θ (1 - t^c) / (1 - t) dt, which is 1 + B_θ(x + 2, 0) / ln(1 - θ)
// without the cancellation of that form. With c = m + f, m whole and f in
// [0, 1), S(c) = Σ_{j=1..m} θ^(f+j) / (f+j) + S(f), and
// S(f) = Σ_{n>=0} θ^(n+1) (1/(n+1) - θ^f/(n+1+f)), 0 at f = 0. Both sums
// stop when the rest is below 1e-17 of the sum; at most a million terms
// each, which limits the precision only for θ above about 0.99996 at
// x that are not whole.

namespace {

constexpr long kMaxTerms = 1000000;

double LogSeriesPartialSum(double theta, double c) {
    const double m = std::floor(c);
    const double f = c - m;
    const long double tailFactor = theta / (1 - static_cast<long double>(theta));
    long double sum = 0;
    long double power = std::pow(static_cast<long double>(theta), f);
    const long limit = static_cast<long>(std::min<double>(m, kMaxTerms));
    for (long j = 1; j <= limit; ++j) {
        power *= theta;
        const long double term = power / (f + j);
        sum += term;
        if (term * tailFactor < 1e-17L * sum) break;
    }
    if (f > 0) {
        const long double thetaF = std::pow(static_cast<long double>(theta), f);
        long double p = 1;
        for (long n = 0; n < kMaxTerms; ++n) {
            p *= theta;
            const long double term = p * (1.0L / (n + 1) - thetaF / (n + 1 + f));
            sum += term;
            if (term * tailFactor < 1e-17L * sum) break;
        }
    }
    return static_cast<double>(sum);
}

}  // namespace

double D53::Cdf(double x) const {
    if (x < 0) return 0;
    return LogSeriesPartialSum(theta_, x + 1) / -std::log1p(-theta_);
}

double D53::Density(double x) const {
    if (x < 0) return 0;
    const double c = x + 1;
    return -std::pow(theta_, c) / (c * std::log1p(-theta_));
}

double D53::DensityDx(double x) const {
    if (x < 0) return 0;
    const double c = x + 1;
    return -std::pow(theta_, c) * (c * std::log(theta_) - 1) / (c * c * std::log1p(-theta_));
}

double D53::DensityDx2(double x) const {
    if (x < 0) return 0;
    const double c = x + 1;
    const double a = c * std::log(theta_);
    return -std::pow(theta_, c) * (a * a - 2 * a + 2) / (c * c * c * std::log1p(-theta_));
}

double D53::ProbabilityRatio(double x) const { return x < 0 ? 0 : (x + 1) * theta_ / (x + 2); }

double D53::Random() {
    if (!(theta_ > 0 && theta_ < 1)) return DiscreteLaw::Random();
    const double u = static_cast<double>(GetRNG().NextDouble());
    if (cumulative_.empty() || tableTheta_ != theta_) {
        cumulative_.clear();
        cumulative_.reserve(64);
        tableTheta_ = theta_;
        lastP_ = theta_ / -std::log1p(-static_cast<long double>(theta_));
        lastSum_ = lastP_;
        cumulative_.push_back(static_cast<double>(lastSum_));
    }
    if (u <= cumulative_.back())
        return static_cast<double>(std::lower_bound(cumulative_.begin(), cumulative_.end(), u) - cumulative_.begin());
    // Beyond the table: the recursion P(k + 1) = P(k) (k + 1) theta / (k + 2),
    // kept while the table has room. The sums are compared as the table holds
    // them, so that a value depends on its draw alone, not on the draws
    // before it.
    long double P = lastP_;
    long double sum = lastSum_;
    std::size_t k = cumulative_.size() - 1;
    while (static_cast<double>(sum) < u) {
        P *= static_cast<long double>(k + 1) * theta_ / static_cast<long double>(k + 2);
        if (!(P > 0)) break;  // the rest is below the rounding of the sum
        sum += P;
        ++k;
        if (k == cumulative_.size() && k < kMaxKept) {
            cumulative_.push_back(static_cast<double>(sum));
            lastP_ = P;
            lastSum_ = sum;
        }
    }
    return static_cast<double>(k);
}
