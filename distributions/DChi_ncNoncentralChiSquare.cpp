#include "distributions/DChi_ncNoncentralChiSquare.h"

#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>

namespace {

constexpr double kInf = kInfiniteBound;

// Above this mean the term-by-term sum gets long; the law is then close
// enough to normal for the Edgeworth series.
constexpr double kLargeLambda = 1e5;

// A value m * exp(s) with m kept below 1e100, for factors whose products
// would leave the double range.
struct Scaled {
    double m = 1;
    double s = 0;
    double factor = 1;  // exp(s)

    void Multiply(double f) {
        const double next = m * f;
        if (next > 1e100) {
            s += std::log(m) + std::log(f);
            m = 1;
            factor = std::exp(s);
        } else {
            m = next;
        }
    }
    double Value() const { return m * factor; }
};

Scaled ScaledExp(double s) {
    Scaled v;
    v.s = s;
    v.factor = std::exp(s);
    return v;
}

double NormalCdf(double z) { return 0.5 * std::erfc(-z * 0.70710678118654752440); }

// The Edgeworth series of the mixture to the fifth cumulant (error of order
// lambda^-2); its cumulants are (r - 1)! a + r! lambda.
double EdgeworthCdf(double x, double a, double lambda) {
    const double k2 = a + 2 * lambda;
    const double sd = std::sqrt(k2);
    const double z = (x - (a + lambda)) / sd;
    // Forty standard deviations out the law is 0 or 1, and the polynomials
    // below would overflow.
    if (std::fabs(z) > 40) return z < 0 ? 0 : 1;
    const double g1 = (2 * a + 6 * lambda) / (k2 * sd);
    const double g2 = (6 * a + 24 * lambda) / (k2 * k2);
    const double g3 = (24 * a + 120 * lambda) / (k2 * k2 * sd);
    const double z2 = z * z;
    const double he2 = z2 - 1;
    const double he3 = z * (z2 - 3);
    const double he4 = (z2 - 6) * z2 + 3;
    const double he5 = z * ((z2 - 10) * z2 + 15);
    const double he6 = ((z2 - 15) * z2 + 45) * z2 - 15;
    const double he8 = (((z2 - 28) * z2 + 210) * z2 - 420) * z2 + 105;
    const double correction = g1 / 6 * he2 + (g2 / 24 * he3 + g1 * g1 / 72 * he5) +
                              (g3 / 120 * he4 + g1 * g2 / 144 * he6 + g1 * g1 * g1 / 1296 * he8);
    const double phi = std::exp(-0.5 * z2) * 0.39894228040143267794;
    const double F = NormalCdf(z) - phi * correction;
    return F < 0 ? 0 : (F > 1 ? 1 : F);
}

}  // namespace

double NoncentralGammaMixtureCdf(double x, double a, double lambda) {
    if (std::isnan(x) || std::isnan(a) || std::isnan(lambda)) return NAN;
    if (x <= 0) return 0;
    if (x >= kInf) return 1;
    if (lambda > kLargeLambda) return EdgeworthCdf(x, a, lambda);
    // P_k = P(a + k, x), the regularised lower incomplete gamma, falls by
    // g_k = x^(a+k) e^-x / Γ(a + k + 1) from one k to the next.
    double P = LowerIncompleteGamma(x, a) / GammaFunction(a);
    Scaled g = ScaledExp(a * std::log(x) - x - LogGamma(a + 1));
    Scaled w = ScaledExp(-lambda);  // Poisson weights
    double sum = 0;
    for (double k = 0;; k += 1) {
        const double weight = w.Value();
        sum += weight * P;
        // Past the mode the weights left add up to at most
        // w_k lambda / (k + 1 - lambda), and P only falls.
        if (k + 1 > lambda && !(weight * P * lambda / (k + 1 - lambda) > 1e-17)) break;
        P -= g.Value();
        if (P < 0) P = 0;
        g.Multiply(x / (a + k + 1));
        w.Multiply(lambda / (k + 1));
    }
    return sum;
}

DChi_nc::DChi_nc(double nu, int nuEstimated, double lambda, int lambdaEstimated)
    : nu_(nu), nuEstimated_(nuEstimated), lambda_(lambda), lambdaEstimated_(lambdaEstimated) {
    DeclareParameters({{&nu_, &nuEstimated_, kShapeKind, 0, 20, [](double v) { return v > 0 && v < 20; }},
                       {&lambda_, &lambdaEstimated_, kShapeKind, 0, kInf, [](double v) { return v > 0; }}});
}

Distribution* DChi_nc::Clone() const { return new DChi_nc(nu_, nuEstimated_, lambda_, lambdaEstimated_); }

std::string DChi_nc::GetName(int shortForm) const { return shortForm ? "Нец.Хи^2" : "Нецентральное Хи-квадрат"; }

std::string DChi_nc::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", nu_) + "," + FormatDouble("%6.4", lambda_) + ")";
}

int DChi_nc::GetDomainKind() const { return kPositiveHalfLine; }
double DChi_nc::GetLowerBound() const { return 0; }
double DChi_nc::Cdf(double x) const { return NoncentralGammaMixtureCdf(x, nu_ / 2, lambda_); }
double DChi_nc::CdfDerivative(int, double) const { return 0; }
double DChi_nc::CdfSecondDerivative(int, int, double) const { return 0; }
double DChi_nc::Density(double) const { return 0; }
double DChi_nc::DensityDerivative(int, double) const { return 0; }
double DChi_nc::DensitySecondDerivative(int, int, double) const { return 0; }
double DChi_nc::DensityDx(double) const { return 0; }
double DChi_nc::DensityDxDerivative(int, double) const { return 0; }
double DChi_nc::DensityDx2(double) const { return 0; }
