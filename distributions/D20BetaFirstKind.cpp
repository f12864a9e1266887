/*
 * Supplies DBeta with the identity argument, so the beta formulas apply to x directly. The slope
 * is 1 and the higher derivatives, like those by theta, are 0.
 */
#include "distributions/D20BetaFirstKind.h"

// The trailing 1 and 0 fix theta at 1 and mark it as not estimated, matching the parameter count
// of 2.
D20::D20(double a, int estimatedA, double b, int estimatedB) : DBeta(a, estimatedA, b, estimatedB, 1, 0) {
    SetCode("D20");
}

D20::~D20() = default;

Distribution* D20::Clone() const { return new D20(a_, aEstimated_, b_, bEstimated_); }

std::string D20::GetName(int shortForm) const { return shortForm ? "Бе-I" : "Бета 1-го рода"; }
int D20::GetParameterCount() const { return 2; }

double D20::ArgTransform(double x) const { return x; }
double D20::ArgTransformDx(double) const { return 1; }
double D20::ArgTransformDx2(double) const { return 0; }
double D20::ArgTransformDx3(double) const { return 0; }
double D20::ArgTransformDTheta(double) const { return 0; }
double D20::ArgTransformDxDTheta(double) const { return 0; }
double D20::ArgTransformDx2DTheta(double) const { return 0; }
double D20::ArgTransformDTheta2(double) const { return 0; }
double D20::ArgTransformDxDTheta2(double) const { return 0; }
double D20::ArgTransformComplement(double x) const { return 1 - x; }
