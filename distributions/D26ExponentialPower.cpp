/*
 * Evaluates a symmetric law whose single parameter theta sets the power in exp(-|x|^theta). The
 * distribution function and survival share Tail, while most derivatives build a Terms object for
 * one theta and x and combine its pieces. Each evaluation runs inside a guard that supplies a
 * fallback value when the arithmetic faults, so the formulas carry few tests of their own.
 */
#include "distributions/D26ExponentialPower.h"

#include "core/GammaRatio.h"
#include "core/IncompleteIntegrals.h"
#include "core/SmallNumerics.h"
#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>

namespace {

using Real = long double;

constexpr double kLowestTheta = 0.05;
constexpr double kHighestTheta = 100;

// Both ends are excluded, and NaN fails the comparisons too.
bool Admissible(double theta) { return theta > kLowestTheta && theta < kHighestTheta; }

// The pieces every formula is built from, at one theta and x. t is rounded
// to a double, as the incomplete integrals take it.
struct Terms {
    // Members initialise in this order, and later ones read earlier ones: t needs u and theta, E
    // needs t, G needs a. Reordering the declaration would read unset values.
    Real theta, u, s, a, t, E, G;

    Terms(double thetaValue, double x)
        : theta(thetaValue),
          u(std::fabs(x)),
          s(Sign(x)),
          a(1 / theta),
          t(static_cast<double>(std::pow(u, theta))),
          E(std::exp(-t)),
          G(GammaFunction(static_cast<double>(a))) {}

    // Infinite at x = 0, so callers either return early near the origin or leave the fault to the
    // guard.
    Real l() const { return std::log(u); }
    // Digamma and trigamma at 1/theta.
    Real Psi() const { return GammaDerivative(static_cast<double>(a)) / G; }
    // Gamma''/Gamma - psi^2; the caller passes psi in so that it is not computed again.
    Real Psi1(Real psi) const { return GammaSecondDerivative(static_cast<double>(a)) / G - psi * psi; }
    // Not divided by Gamma(1/theta): the formulas using g, ga and gaa divide by G themselves.
    Real g() const { return LowerIncompleteGamma(static_cast<double>(t), static_cast<double>(a)); }
    Real ga() const { return IncompleteGammaDerivA(static_cast<double>(t), static_cast<double>(a)); }
    Real gaa() const { return IncompleteGammaDerivAA(static_cast<double>(t), static_cast<double>(a)); }
};

}  // namespace

// Registers the addresses of this object's own fields. Clone goes through here as well, so a copy
// registers its own theta and flag.
D26::D26(double theta, int estimated) : theta_(theta), estimated_(estimated) {
    SetCode("D26");
    DeclareParameters({{&theta_, &estimated_, kShapeKind, 0, kHighestTheta, Admissible}});
}

Distribution* D26::Clone() const { return new D26(theta_, estimated_); }

std::string D26::GetName(int shortForm) const { return shortForm ? "ДЭ" : "Двустороннее экспоненциальное"; }

std::string D26::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", theta_) + ")";
}

// The index is ignored, and a refused value leaves the old theta in place without any signal.
void D26::SetParameter(int, double value) {
    if (Admissible(value)) theta_ = value;
}

// Each side of 0 is half a regularised incomplete gamma ratio at 1/theta:
// the far side of x is Q/2 itself, never 1/2 less P/2, so both tails keep
// their digits.
double D26::Tail(double x, bool upper) const {
    return fpguard::Guarded(
        [&] {
            const Real theta = theta_;
            // Here t keeps its extended digits into the ratio's argument.
            const double t = static_cast<double>(std::pow(static_cast<Real>(std::fabs(x)), theta));
            const double a = static_cast<double>(1 / theta);
            // For theta = 1 and x = 2 the upper tail is Q(1, 2) / 2 = 0.0677 and the lower 1/2 + P
            // / 2 = 0.9323. Zero counts as far for neither tail, so both give 0.5 there.
            const bool far = upper ? x > 0 : x < 0;
            return far ? 0.5 * GammaRatioQ(a, t) : 0.5 + 0.5 * GammaRatioP(a, t);
        },
        0.5);
}

double D26::Cdf(double x) const { return Tail(x, false); }
double D26::Survival(double x) const { return Tail(x, true); }

double D26::CdfDerivative(int, double x) const {
    // F is 1/2 at the origin for every theta, so the derivative vanishes there; returning early
    // also avoids ln 0.
    if (std::fabs(x) < 1e-10) return 0;
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, x);
            const Real th2 = v.theta * v.theta;
            // F is 1/2 + s g / (2 G), and theta enters three ways: through G (the Psi term),
            // through t (u E l) and through the shape 1/theta (the ga term). The last carries the
            // factor -1/theta^2.
            return static_cast<double>(v.s * (v.g() * v.Psi() / th2 + v.u * v.E * v.l() - v.ga() / th2) / (2 * v.G));
        },
        0.0);
}

double D26::CdfSecondDerivative(int, int, double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, x);
            const Real th = v.theta;
            const Real th2 = th * th;
            const Real l = v.l();
            const Real ga = v.ga();
            const Real g = v.g();
            const Real psi = v.Psi();
            const Real psi1 = v.Psi1(psi);
            const Real uEl = v.u * v.E * l;
            // D1 and D2 are the first and second derivatives of g by theta. The return line joins
            // them with those of 1/G by the product rule, hence the doubled D1 term.
            const Real D1 = -ga / th2 + uEl;
            const Real D2 = 2 * ga / (th2 * th) + v.gaa() / (th2 * th2) - uEl * l / th - v.t * uEl * l;
            return static_cast<double>(
                v.s * (D2 + 2 * D1 * psi / th2 + g * (psi * psi - psi1 - 2 * th * psi) / (th2 * th2)) / (2 * v.G));
        },
        0.0);
}

double D26::Density(double x) const {
    return fpguard::Guarded(
        [&] {
            const Real theta = theta_;
            const Real t = static_cast<double>(std::pow(static_cast<Real>(std::fabs(x)), theta));
            return static_cast<double>(theta * std::exp(-t) / (2 * GammaFunction(static_cast<double>(1 / theta))));
        },
        0.0);
}

double D26::DensityDerivative(int, double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, x);
            return static_cast<double>(v.E * (1 - v.theta * v.t * v.l() + v.Psi() / v.theta) / (2 * v.G));
        },
        0.0);
}

double D26::DensitySecondDerivative(int, int, double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, x);
            const Real th = v.theta;
            const Real l = v.l();
            const Real psi = v.Psi();
            const Real psi1 = v.Psi1(psi);
            // The product rule yields psi / theta^2 once with each sign; they cancel, so no such
            // term appears.
            return static_cast<double>(
                v.E * (v.t * l * (th * l * (v.t - 1) - 2 - 2 * psi / th) - (psi1 - psi * psi) / (th * th * th)) /
                (2 * v.G));
        },
        0.0);
}

double D26::DensityDx(double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, x);
            // For theta below 1 the power has a negative exponent, so x = 0 divides by 0 and gets
            // the fallback 0.
            return static_cast<double>(-v.theta * v.theta * std::pow(v.u, v.theta - 1) * v.s * v.E / (2 * v.G));
        },
        0.0);
}

double D26::DensityDxDerivative(int, double x) const {
    if (std::fabs(x) < 1e-10) return 0;
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, x);
            const Real th = v.theta;
            // The bracket is theta times the derivative of ln(theta^2 u^(theta - 1) E / G) by
            // theta, which is why only one factor theta stays outside.
            return static_cast<double>(-th * v.s * std::pow(v.u, th - 1) * v.E *
                                       (th * v.l() * (1 - v.t) + 2 + v.Psi() / th) / (2 * v.G));
        },
        0.0);
}

double D26::DensityDx2(double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, x);
            const Real th = v.theta;
            // Even in x, so the sign s is absent. It changes sign where theta t = theta - 1: for
            // theta = 2 that is t = 0.5, or |x| = 0.7071.
            return static_cast<double>(-th * th * std::pow(v.u, th - 2) * ((th - 1) - th * v.t) * v.E / (2 * v.G));
        },
        0.0);
}
