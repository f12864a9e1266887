/*
 * Turns the generalized gamma law into a law on the whole real line by replacing its argument
 * transform with e^x. The base class supplies the probabilities and calls back into these
 * overrides. The base's θ is fixed at 1 and not estimated, which leaves λ as the one parameter.
 */
#include "distributions/D17GeneralizedMinExtreme.h"

#include "core/TextUtils.h"

#include <cmath>

D17::D17(double lambda, int lambdaEstimated) : D28(lambda, lambdaEstimated, 1, 0) { SetCode("D17"); }

Distribution* D17::Clone() const { return new D17(lambda_, lambdaEstimated_); }

std::string D17::GetName(int shortForm) const { return shortForm ? "Об.мин." : "Обобщенное мин. значения"; }

std::string D17::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", lambda_) + ")";
}

int D17::GetDomainKind() const { return kRealLine; }
int D17::GetParameterCount() const { return 1; }
double D17::GetLowerBound() const { return -kInfiniteBound; }
double D17::GetUpperBound() const { return kInfiniteBound; }

double D17::ArgTransform(double x) const { return std::exp(x); }
double D17::ArgTransformDx(double x) const { return std::exp(x); }
double D17::ArgTransformDx2(double x) const { return std::exp(x); }
double D17::ArgTransformDx3(double x) const { return std::exp(x); }
// T(x) = e^x does not contain θ, so every derivative by θ, mixed ones included, is 0.
double D17::ArgTransformDTheta(double) const { return 0; }
double D17::ArgTransformDxDTheta(double) const { return 0; }
double D17::ArgTransformDTheta2(double) const { return 0; }
double D17::ArgTransformDxDTheta2(double) const { return 0; }
double D17::ArgTransformDx2DTheta(double) const { return 0; }
// Here s is ln T(x), and ln e^x = x, so the argument comes back unchanged.
double D17::ArgFromLogTransform(double s) const { return s; }
