/*
 * Supplies the beta-type base class with the logistic transform g, its x-derivatives and its
 * complement 1 - g, which carries the law onto the whole line. Each is a rational function of E =
 * e^x, cut off on the right before its powers of 1 + E can overflow.
 */
#include "distributions/D29LDistribution.h"

#include "core/SmallNumerics.h"

#include <cmath>

namespace {

// Where e^x, (1 + e^x)^2, ^3 and ^4 leave the double range.
constexpr double kTransformCut = 709.782712893384;
// The first cut divided by the power in the denominator: 709.78 / 2 = 354.89, then / 3 and / 4
// below.
constexpr double kDxCut = 354.891356446692;
constexpr double kDx2Cut = 236.59423763112798;
constexpr double kDx3Cut = 177.445678223346;

}  // namespace

D29::D29(double a, int estimatedA, double b, int estimatedB) : DBeta(a, estimatedA, b, estimatedB, 1, 0) {
    SetCode("D29");
}

D29::~D29() = default;

Distribution* D29::Clone() const { return new D29(a_, aEstimated_, b_, bEstimated_); }

std::string D29::GetName(int shortForm) const { return shortForm ? "L" : "L-распределение"; }
int D29::GetDomainKind() const { return kRealLine; }
int D29::GetParameterCount() const { return 2; }
double D29::GetLowerBound() const { return -kInfiniteBound; }
double D29::GetUpperBound() const { return kInfiniteBound; }

double D29::ArgTransform(double x) const {
    if (x > kTransformCut) return 1;
    const long double E = std::exp(static_cast<long double>(x));
    return static_cast<double>(E / (1 + E));
}

double D29::ArgTransformDx(double x) const {
    // What is dropped here is about e^-x, below 1e-154.
    if (x > kDxCut) return 0;
    const long double E = std::exp(static_cast<long double>(x));
    return static_cast<double>(E / Square(1 + E));
}

double D29::ArgTransformDx2(double x) const {
    if (x > kDx2Cut) return 0;
    const long double E = std::exp(static_cast<long double>(x));
    // Positive left of 0, zero at x = 0 where E = 1, negative to the right.
    return static_cast<double>(E * (1 - E) / (Square(1 + E) * (1 + E)));
}

double D29::ArgTransformDx3(double x) const {
    if (x > kDx3Cut) return 0;
    const long double E = std::exp(static_cast<long double>(x));
    // At x = 0 this is (1 - 4 + 1) / 16 = -1/8.
    return static_cast<double>(E * (1 - 4 * E + E * E) / Square(Square(1 + E)));
}

// With theta fixed, the transform has no theta dependence, so all five derivatives by it vanish.
double D29::ArgTransformDTheta(double) const { return 0; }
double D29::ArgTransformDxDTheta(double) const { return 0; }
double D29::ArgTransformDx2DTheta(double) const { return 0; }
double D29::ArgTransformDTheta2(double) const { return 0; }
double D29::ArgTransformDxDTheta2(double) const { return 0; }

// 1 / (1 + e^x), through e^-x on the right so that it neither overflows nor
// rounds to 0 where g rounds to 1; 0 where g is held at 1.
double D29::ArgTransformComplement(double x) const {
    // Must use the same cut as ArgTransform, so that g and its complement still add up to 1 there.
    if (x > kTransformCut) return 0;
    if (x > 0) {
        // At x = 40 this gives about 4.2e-18, where subtracting a rounded g from 1 would give 0.
        const long double e = std::exp(-static_cast<long double>(x));
        return static_cast<double>(e / (1 + e));
    }
    return static_cast<double>(1 / (1 + std::exp(static_cast<long double>(x))));
}
