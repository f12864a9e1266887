#include "distributions/D51Geometric.h"

#include "core/TextUtils.h"

#include <cmath>

D51::D51(double p, int estimated) : p_(p), estimated_(estimated) {
    SetCode("D51");
    DeclareParameters({{&p_, &estimated_, kShapeKind, 0, 1, [](double v) { return v > 0 && v < 1; }}});
}

Distribution* D51::Clone() const { return new D51(p_, estimated_); }

std::string D51::GetName(int shortForm) const { return shortForm ? "Геом" : "Геометрическое"; }

std::string D51::GetDescription(int shortForm) const {
    return GetName(shortForm) + "(" + FormatDouble("%6.4", p_) + ")";
}

// 1 - q^(x + 1): at an integer k the probability of a value up to k, like
// the other laws of counts (1 - q^x would leave out the mass at k).
double D51::Cdf(double x) const {
    if (x < 0) return 0;
    return -std::expm1((x + 1) * std::log1p(-p_));
}

double D51::Density(double x) const { return x < 0 ? 0 : p_ * std::pow(1 - p_, x); }
double D51::DensityDx(double x) const { return x < 0 ? 0 : Density(x) * std::log1p(-p_); }

double D51::DensityDx2(double x) const {
    const double lq = std::log1p(-p_);
    return x < 0 ? 0 : Density(x) * lq * lq;
}

double D51::ProbabilityRatio(double x) const { return x < 0 ? 0 : 1 - p_; }
