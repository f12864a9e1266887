/*
 * Supplies DBeta with the argument x / (1 + x), which carries the positive half-line onto (0, 1),
 * together with its derivatives by x and its complement. Theta stays fixed at 1, so the
 * derivatives by it are 0.
 */
#include "distributions/D21BetaSecondKind.h"

#include "core/SmallNumerics.h"

D21::D21(double a, int estimatedA, double b, int estimatedB) : DBeta(a, estimatedA, b, estimatedB, 1, 0) {
    SetCode("D21");
}

D21::~D21() = default;

Distribution* D21::Clone() const { return new D21(a_, aEstimated_, b_, bEstimated_); }

std::string D21::GetName(int shortForm) const { return shortForm ? "Бе-II" : "Бета 2-го рода"; }
int D21::GetDomainKind() const { return kPositiveHalfLine; }
int D21::GetParameterCount() const { return 2; }
double D21::GetLowerBound() const { return 0; }
double D21::GetUpperBound() const { return kInfiniteBound; }

// At x = 3 this is 0.75 and the complement 0.25. The two guards must stay paired: at x = -1 they
// answer 0 and 1, which still add up to 1.
double D21::ArgTransform(double x) const { return 1 + x == 0 ? 0 : x / (1 + x); }

double D21::ArgTransformDx(double x) const {
    const long double s = 1 + static_cast<long double>(x);
    return s == 0 ? 0 : static_cast<double>(1 / Square(s));
}

double D21::ArgTransformDx2(double x) const {
    const long double s = 1 + static_cast<long double>(x);
    return s == 0 ? 0 : static_cast<double>(-2 / (Square(s) * s));
}

double D21::ArgTransformDx3(double x) const {
    const long double s = 1 + static_cast<long double>(x);
    return s == 0 ? 0 : static_cast<double>(6 / Square(Square(s)));
}

double D21::ArgTransformDTheta(double) const { return 0; }
double D21::ArgTransformDxDTheta(double) const { return 0; }
double D21::ArgTransformDx2DTheta(double) const { return 0; }
double D21::ArgTransformDTheta2(double) const { return 0; }
double D21::ArgTransformDxDTheta2(double) const { return 0; }

// 1 - x / (1 + x) = 1 / (1 + x), which keeps its digits however large x is.
double D21::ArgTransformComplement(double x) const { return 1 + x == 0 ? 1 : 1 / (1 + x); }
