#include "distributions/D50GeneralizedWeibull.h"

#include "core/TextUtils.h"

#include <cmath>

// Notation: P = x^α, L = ln x, u = 1 + P, l = ln u, w = u^(1/β), E = e^(1-w),
// A = P L / u = ∂l/∂α, B = α x^(α-1) / u = ∂l/∂x.
//
// F = 1 - E, so ∂F/∂p = E w_p and ∂²F/∂p∂q = E (w_pq - w_p w_q), with
//   w_α = w A / β,                 w_β = -w l / β²,
//   w_αα = w A² / β² + w P L² / (β u²)   (∂A/∂α = P L² / u²),
//   w_ββ = w l² / β⁴ + 2 w l / β³,       w_αβ = -w A (l + β) / β³.
//
// ln f = ln α - ln β + (α - 1) L + (1/β - 1) l + 1 - w, and with its
// derivatives ℓ_p, ℓ_pq every density derivative is f times a polynomial in
// them: f_p = f ℓ_p, f_pq = f (ℓ_p ℓ_q + ℓ_pq), f_x = f ℓ_x,
// f_xx = f (ℓ_x² + ℓ_xx), f_xp = f (ℓ_p ℓ_x + ℓ_xp), where
//   ℓ_α = 1/α + L + (1/β - 1) A - w_α,       ℓ_β = -1/β - l/β² - w_β,
//   ℓ_αα = -1/α² + (1/β - 1) P L²/u² - w_αα,  ℓ_ββ = 1/β² + 2l/β³ - w_ββ,
//   ℓ_αβ = -A/β² - w_αβ,
//   ℓ_x = (α - 1)/x + (1/β - 1) B - w B/β,
//   ℓ_xx = -(α - 1)/x² + (1/β - 1) B_x - (w B²/β² + w B_x/β),  B_x = (α - 1) B/x - B²,
//   ℓ_xα = 1/x + (1/β - 1) B_α - (w_α B + w B_α)/β,  B_α = B (1/α + L - A),
//   ℓ_xβ = -B/β² - B (w_β/β - w/β²).

namespace {

struct Point {
    double f;     // density
    double E;     // e^(1-w)
    double w[2];  // w_α, w_β
    double ww[2][2];
    double g[2];  // ℓ_α, ℓ_β
    double gg[2][2];
    double s;      // ℓ_x
    double sx;     // ℓ_xx
    double sp[2];  // ℓ_xα, ℓ_xβ
};

// Everything at x > 0. Computed in full for each call: the operations are
// not on the drawing path.
Point At(double a, double b, double x) {
    Point p;
    const long double L = std::log(static_cast<long double>(x));
    const long double P = std::pow(static_cast<long double>(x), static_cast<long double>(a));
    const long double u = 1 + P;
    const long double l = std::log1p(P);
    const long double w = std::exp(l / b);
    const long double A = P * L / u;
    const long double B = a * P / (x * u);
    const long double b2 = static_cast<long double>(b) * b;
    const long double b3 = b2 * b;
    const long double c = 1 / static_cast<long double>(b) - 1;

    const long double wa = w * A / b;
    const long double wb = -w * l / b2;
    const long double waa = w * A * A / b2 + w * P * L * L / (b * u * u);
    const long double wbb = w * l * l / (b2 * b2) + 2 * w * l / b3;
    const long double wab = -w * A * (l + b) / b3;

    p.E = static_cast<double>(std::exp(-std::expm1(l / b)));
    p.f = static_cast<double>(std::exp(std::log(static_cast<long double>(a)) - std::log(static_cast<long double>(b)) +
                                       (a - 1) * L + c * l - std::expm1(l / b)));
    p.w[0] = static_cast<double>(wa);
    p.w[1] = static_cast<double>(wb);
    p.ww[0][0] = static_cast<double>(waa);
    p.ww[1][1] = static_cast<double>(wbb);
    p.ww[0][1] = p.ww[1][0] = static_cast<double>(wab);

    p.g[0] = static_cast<double>(1 / static_cast<long double>(a) + L + c * A - wa);
    p.g[1] = static_cast<double>(-1 / static_cast<long double>(b) - l / b2 - wb);
    p.gg[0][0] = static_cast<double>(-1 / (static_cast<long double>(a) * a) + c * P * L * L / (u * u) - waa);
    p.gg[1][1] = static_cast<double>(1 / b2 + 2 * l / b3 - wbb);
    p.gg[0][1] = p.gg[1][0] = static_cast<double>(-A / b2 - wab);

    const long double Bx = (a - 1) * B / x - B * B;
    const long double Ba = B * (1 / static_cast<long double>(a) + L - A);
    p.s = static_cast<double>((a - 1) / x + c * B - w * B / b);
    p.sx = static_cast<double>(-(a - 1) / (static_cast<long double>(x) * x) + c * Bx - (w * B * B / b2 + w * Bx / b));
    p.sp[0] = static_cast<double>(1 / static_cast<long double>(x) + c * Ba - (wa * B + w * Ba) / b);
    p.sp[1] = static_cast<double>(-B / b2 - B * (wb / b - w / b2));
    return p;
}

bool IsIndex(int i) { return i == 0 || i == 1; }

}  // namespace

D50::D50(double alpha, int alphaEstimated, double beta, int betaEstimated)
    : alpha_(alpha), beta_(beta), alphaEstimated_(alphaEstimated), betaEstimated_(betaEstimated) {
    SetCode("D50");
    DeclareParameters({{&alpha_, &alphaEstimated_, kShapeKind, 0, 50, [](double v) { return v > 0 && v < 50; }},
                       {&beta_, &betaEstimated_, kShapeKind, 0, 50, [](double v) { return v > 0.001 && v < 50; }}});
}

Distribution* D50::Clone() const { return new D50(alpha_, alphaEstimated_, beta_, betaEstimated_); }

std::string D50::GetName(int shortForm) const { return shortForm ? "ОРВ" : "Обобщенное распределение Вейбулла"; }

std::string D50::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", alpha_) + "," + FormatDouble("%6.4", beta_) + ")";
}

void D50::SetParameter(int i, double value) {
    if (i == 0)
        alpha_ = value;
    else if (i == 1)
        beta_ = value;
}

void D50::SetEstimated(int i, int flag) {
    if (i == 0)
        alphaEstimated_ = flag;
    else if (i == 1)
        betaEstimated_ = flag;
}

int D50::GetDomainKind() const { return kPositiveHalfLine; }
double D50::GetLowerBound() const { return 0; }
double D50::GetUpperBound() const { return kInfiniteBound; }

double D50::Cdf(double x) const {
    if (!(x >= 0)) return 0;
    // 1 - e^(1-w) with 1 - w = -(e^(l/β) - 1): no digit of small x is lost.
    const double F = -std::expm1(-std::expm1(std::log1p(std::pow(x, alpha_)) / beta_));
    if (F < 0) return 0;
    if (F > 1) return 1;
    return F;
}

double D50::Survival(double x) const {
    if (!(x >= 0)) return std::isnan(x) ? x : 1;
    return std::exp(-std::expm1(std::log1p(std::pow(x, alpha_)) / beta_));
}

double D50::CdfDerivative(int i, double x) const {
    if (!(x > 0) || !IsIndex(i)) return 0;
    const Point p = At(alpha_, beta_, x);
    return p.E == 0 ? 0 : p.E * p.w[i];
}

double D50::CdfSecondDerivative(int i, int j, double x) const {
    if (!(x > 0) || !IsIndex(i) || !IsIndex(j)) return 0;
    const Point p = At(alpha_, beta_, x);
    return p.E == 0 ? 0 : p.E * (p.ww[i][j] - p.w[i] * p.w[j]);
}

double D50::Density(double x) const {
    if (x < 0) return 0;
    if (x == 0)  // (α/β) 0^(α-1): infinite for α < 1, 1/β for α = 1, else 0
        return alpha_ / beta_ * std::pow(0.0, alpha_ - 1);
    return At(alpha_, beta_, x).f;
}

double D50::DensityDerivative(int i, double x) const {
    if (!(x > 0) || !IsIndex(i)) return 0;
    const Point p = At(alpha_, beta_, x);
    return p.f == 0 ? 0 : p.f * p.g[i];
}

double D50::DensitySecondDerivative(int i, int j, double x) const {
    if (!(x > 0) || !IsIndex(i) || !IsIndex(j)) return 0;
    const Point p = At(alpha_, beta_, x);
    return p.f == 0 ? 0 : p.f * (p.g[i] * p.g[j] + p.gg[i][j]);
}

double D50::DensityDx(double x) const {
    if (!(x > 0)) return 0;
    const Point p = At(alpha_, beta_, x);
    return p.f == 0 ? 0 : p.f * p.s;
}

double D50::DensityDxDerivative(int i, double x) const {
    if (!(x > 0) || !IsIndex(i)) return 0;
    const Point p = At(alpha_, beta_, x);
    return p.f == 0 ? 0 : p.f * (p.g[i] * p.s + p.sp[i]);
}

double D50::DensityDx2(double x) const {
    if (!(x > 0)) return 0;
    const Point p = At(alpha_, beta_, x);
    return p.f == 0 ? 0 : p.f * (p.s * p.s + p.sx);
}
