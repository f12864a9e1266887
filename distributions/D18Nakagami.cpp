/*
 * Computes the law of X when m X^2 is gamma distributed with shape m, together with derivatives by
 * x and by m. Each method returns 0 for x not above 0, then builds one Terms object and combines
 * its pieces, dividing by the gamma function last. The guard must come first, since ln t and
 * negative powers of x are infinite at 0.
 */
#include "distributions/D18Nakagami.h"

#include "core/IncompleteIntegrals.h"
#include "core/SmallNumerics.h"
#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>

namespace {

using Real = long double;

// The pieces every formula of the law is built from, at one m and x > 0.
struct Terms {
    // Members are initialized in this order, which the constructor relies on: t needs m and x2,
    // and E needs t.
    Real m, x, x2, t, G, E;

    Terms(double mValue, double xValue)
        : m(mValue), x(xValue), x2(x * x), t(m * x2), G(GammaFunction(mValue)), E(std::exp(-t)) {}

    // Digamma and trigamma at m, asked only by the derivatives by m.
    Real Psi() const { return GammaDerivative(static_cast<double>(m)) / G; }
    Real Psi1(Real psi) const { return GammaSecondDerivative(static_cast<double>(m)) / G - psi * psi; }

    // 2 m^m x^(2m - k) e^(-t): k = 1 gives N, 2 gives M, 3 gives M3.
    Real Power(int k) const { return 2 * std::pow(m, m) * std::pow(x, 2 * m - k) * E; }
    // L is the derivative of ln(density) by m; its own derivative by m is 1/m - Psi1. K is x times
    // the derivative of ln(density) by x.
    Real L(Real psi) const { return std::log(t) + 1 - x2 - psi; }
    Real K() const { return 2 * m * (1 - x2) - 1; }
    // The change of the incomplete integral through t = m x^2 as m moves.
    Real A() const { return std::pow(m, m - 1) * std::pow(x, 2 * m) * E; }
    Real g() const { return LowerIncompleteGamma(static_cast<double>(t), static_cast<double>(m)); }
    Real ga() const { return IncompleteGammaDerivA(static_cast<double>(t), static_cast<double>(m)); }
    Real gaa() const { return IncompleteGammaDerivAA(static_cast<double>(t), static_cast<double>(m)); }
};

}  // namespace

// NaN fails the comparison too and becomes 2.
D18::D18(double m, int estimated) : m_(m > 0.5 ? m : 2.0), estimated_(estimated) {
    SetCode("D18");
    DeclareParameters({{&m_, &estimated_, kShapeKind, 0, kInfiniteBound, [](double v) { return v > 0; }}});
}

// A copy keeps m as it is, also below 0.5, where a new law would start at 2.
Distribution* D18::Clone() const {
    D18* copy = new D18(m_, estimated_);
    copy->m_ = m_;
    return copy;
}

std::string D18::GetName(int shortForm) const { return shortForm ? "Нак" : "Накагами"; }
std::string D18::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", m_) + ")";
}
int D18::GetDomainKind() const { return kPositiveHalfLine; }
double D18::GetLowerBound() const { return 0; }

double D18::Cdf(double x) const {
    if (!(x > 0)) return 0;
    const Terms a(m_, x);
    return static_cast<double>(a.g() / a.G);
}

double D18::CdfDerivative(int, double x) const {
    if (!(x > 0)) return 0;
    const Terms a(m_, x);
    // Quotient rule on g / G: m moves g through its limit t (A) and through its shape (ga), while
    // G'/G is Psi.
    return static_cast<double>((a.A() + a.ga() - a.g() * a.Psi()) / a.G);
}

double D18::CdfSecondDerivative(int, int, double x) const {
    if (!(x > 0)) return 0;
    const Terms a(m_, x);
    const Real A = a.A();
    const Real g = a.g();
    const Real S = A + a.ga();
    // Q is the derivative of S by m. ln t counts twice: once from differentiating A, once from ga
    // as its limit t moves.
    const Real Q = A * (2 * std::log(a.t) + (a.m - 1) / a.m - a.x2) + a.gaa();
    const Real psi = a.Psi();
    return static_cast<double>((Q - 2 * psi * S + g * (psi * psi - a.Psi1(psi))) / a.G);
}

double D18::Density(double x) const {
    if (!(x > 0)) return 0;
    const Terms a(m_, x);
    return static_cast<double>(a.Power(1) / a.G);
}

double D18::DensityDerivative(int, double x) const {
    if (!(x > 0)) return 0;
    const Terms a(m_, x);
    return static_cast<double>(a.Power(1) * a.L(a.Psi()) / a.G);
}

double D18::DensitySecondDerivative(int, int, double x) const {
    if (!(x > 0)) return 0;
    const Terms a(m_, x);
    const Real psi = a.Psi();
    return static_cast<double>(a.Power(1) * (Square(a.L(psi)) + 1 / a.m - a.Psi1(psi)) / a.G);
}

double D18::DensityDx(double x) const {
    if (!(x > 0)) return 0;
    const Terms a(m_, x);
    return static_cast<double>(a.Power(2) * a.K() / a.G);
}

double D18::DensityDxDerivative(int, double x) const {
    if (!(x > 0)) return 0;
    const Terms a(m_, x);
    // The product rule by m: L differentiates the density's part, and 2 (1 - x^2) is the
    // derivative of K.
    return static_cast<double>(a.Power(2) * (a.L(a.Psi()) * a.K() + 2 * (1 - a.x2)) / a.G);
}

double D18::DensityDx2(double x) const {
    if (!(x > 0)) return 0;
    const Terms a(m_, x);
    // The product rule by x on Power(2) K, with 1/x taken out into Power(3). For m = 1, x = 1: K =
    // -1 and t = 1, so the bracket is 2 - 4 = -2 and the result is -4/e = -1.4715.
    return static_cast<double>(a.Power(3) * (2 * a.K() * (a.m - 1 - a.t) - 4 * a.t) / a.G);
}
