#include "distributions/D27HDistribution.h"

#include "core/GammaRatio.h"
#include "core/IncompleteIntegrals.h"
#include "core/SmallNumerics.h"
#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>

namespace {

using Real = long double;

// The pieces every formula is built from, at one theta, lambda and x. Powers
// are taken in double precision, the rest in extended precision.
struct Terms {
    Real theta, lambda, u, s, t, E, G;

    Terms(double thetaValue, double lambdaValue, double x)
        : theta(thetaValue),
          lambda(lambdaValue),
          u(std::fabs(x)),
          s(Sign(x)),
          t(std::pow(std::fabs(x), thetaValue)),
          E(std::exp(-t)),
          G(GammaFunction(lambdaValue)) {}

    Real l() const { return std::log(u); }
    // u^(theta lambda - k), exactly 1 where the exponent is 0, so that the
    // origin gives no 0^0.
    Real P(int k) const {
        const double exponent = static_cast<double>(theta) * static_cast<double>(lambda) - k;
        return exponent == 0 ? 1 : std::pow(static_cast<double>(u), exponent);
    }
    Real Ptl() const { return std::pow(static_cast<double>(u), static_cast<double>(theta * lambda)); }
    Real G1() const { return GammaDerivative(static_cast<double>(lambda)); }
    Real G2() const { return GammaSecondDerivative(static_cast<double>(lambda)); }
    Real g() const { return LowerIncompleteGamma(static_cast<double>(t), static_cast<double>(lambda)); }
    Real ga() const { return IncompleteGammaDerivA(static_cast<double>(t), static_cast<double>(lambda)); }
    Real gaa() const { return IncompleteGammaDerivAA(static_cast<double>(t), static_cast<double>(lambda)); }
    // The density.
    Real f() const { return theta * P(1) * E / (2 * G); }
    // The derivatives of ln f by theta and by lambda.
    Real ScoreTheta() const { return 1 / theta + lambda * l() - t * l(); }
    Real ScoreLambda() const { return theta * l() - G1() / G; }
    // theta lambda - 1 - theta t, so that df/dx = s f (this) / u.
    Real Slope() const { return theta * lambda - 1 - theta * t; }
};

}  // namespace

D27::D27(double theta, int estimatedTheta, double lambda, int estimatedLambda)
    : theta_(theta), lambda_(lambda), thetaEstimated_(estimatedTheta), lambdaEstimated_(estimatedLambda) {
    SetCode("D27");
    DeclareParameters({{&theta_, &thetaEstimated_, kShapeKind, 0, kInfiniteBound, [](double v) { return v > 0; }},
                       {&lambda_, &lambdaEstimated_, kShapeKind, 0, kInfiniteBound, [](double v) { return v > 0; }}});
}

Distribution* D27::Clone() const { return new D27(theta_, thetaEstimated_, lambda_, lambdaEstimated_); }

// The short name is the Cyrillic letter, the full name begins with the Latin one.
std::string D27::GetName(int shortForm) const { return shortForm ? "Н" : "H-распределение"; }

std::string D27::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", theta_) + "," + FormatDouble("%6.4", lambda_) + ")";
}

// As in D26: the far side of x is Q/2 itself, so both tails keep their
// digits.
double D27::Tail(double x, bool upper) const {
    return fpguard::Guarded(
        [&] {
            const double t = std::pow(std::fabs(x), theta_);
            const bool far = upper ? x > 0 : x < 0;
            return far ? 0.5 * GammaRatioQ(lambda_, t) : 0.5 + 0.5 * GammaRatioP(lambda_, t);
        },
        0.5);
}

double D27::Cdf(double x) const { return Tail(x, false); }
double D27::Survival(double x) const { return Tail(x, true); }

double D27::CdfDerivative(int i, double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, lambda_, x);
            if (i == 0) return static_cast<double>(v.s * v.Ptl() * v.E * v.l() / (2 * v.G));
            return static_cast<double>(v.s * (v.ga() * v.G - v.g() * v.G1()) / (2 * v.G * v.G));
        },
        0.0);
}

double D27::CdfSecondDerivative(int i, int j, double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, lambda_, x);
            const Real G = v.G;
            if (i + j == 0) {
                const Real l = v.l();
                return static_cast<double>(v.s * l * l * v.Ptl() * v.E * (v.lambda - v.t) / (2 * G));
            }
            if (i + j == 1) {
                const Real l = v.l();
                return static_cast<double>(v.s * v.E * l * v.Ptl() * (v.theta * l * G - v.G1()) / (2 * G * G));
            }
            const Real G1 = v.G1();
            return static_cast<double>(
                v.s * (v.gaa() * G * G - 2 * v.ga() * G1 * G + v.g() * (2 * G1 * G1 - G * v.G2())) / (2 * G * G * G));
        },
        0.0);
}

double D27::Density(double x) const {
    // At 0 the factor u^(theta lambda - 1) diverges for theta lambda < 1: the
    // density's limit there is +inf, not the fault's 0.
    if (x == 0 && theta_ > 0 && lambda_ > 0 && theta_ * lambda_ < 1) return HUGE_VAL;
    return fpguard::Guarded([&] { return static_cast<double>(Terms(theta_, lambda_, x).f()); }, 0.0);
}

double D27::DensityDerivative(int i, double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, lambda_, x);
            return static_cast<double>(v.f() * (i == 0 ? v.ScoreTheta() : v.ScoreLambda()));
        },
        0.0);
}

// f times the second derivative of ln f plus the square (or product) of the
// first ones: d2 ln f / dtheta2 = -1/theta^2 - t l^2, by theta and lambda l,
// by lambda twice minus the trigamma at lambda.
double D27::DensitySecondDerivative(int i, int j, double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, lambda_, x);
            const Real l = v.l();
            Real second;
            if (i == 0 && j == 0) {
                const Real a = v.ScoreTheta();
                second = a * a - 1 / (v.theta * v.theta) - v.t * l * l;
            } else if (i == 0 || j == 0) {
                second = v.ScoreTheta() * v.ScoreLambda() + l;
            } else {
                const Real psi = v.G1() / v.G;
                const Real b = v.theta * l - psi;
                second = b * b - (v.G2() / v.G - psi * psi);
            }
            return static_cast<double>(v.f() * second);
        },
        0.0);
}

double D27::DensityDx(double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, lambda_, x);
            return static_cast<double>(v.s * v.theta * v.P(2) * v.E * (v.theta * (v.lambda - v.t) - 1) / (2 * v.G));
        },
        0.0);
}

// df/dx = s theta u^(theta lambda - 2) E (theta lambda - 1 - theta t) / (2 G),
// differentiated through the density's factor and the slope.
double D27::DensityDxDerivative(int i, double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, lambda_, x);
            const Real fOverU = v.theta * v.P(2) * v.E / (2 * v.G);
            Real change;
            if (i == 0)
                change = v.ScoreTheta() * v.Slope() + v.lambda - v.t - v.theta * v.t * v.l();
            else
                change = v.ScoreLambda() * v.Slope() + v.theta;
            return static_cast<double>(v.s * fOverU * change);
        },
        0.0);
}

double D27::DensityDx2(double x) const {
    return fpguard::Guarded(
        [&] {
            const Terms v(theta_, lambda_, x);
            const Real th = v.theta;
            const Real c = th * v.lambda - th * v.t;
            return static_cast<double>(th * v.P(3) * v.E * ((c - 1) * (c - 2) - th * th * v.t) / (2 * v.G));
        },
        0.0);
}
