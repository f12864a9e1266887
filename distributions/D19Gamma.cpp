#include "distributions/D19Gamma.h"

#include "core/TextUtils.h"

#include <cmath>

D19::D19(double lambda, int lambdaEstimated) : D28(lambda, lambdaEstimated, 1, 0) { SetCode("D19"); }

Distribution* D19::Clone() const { return new D19(lambda_, lambdaEstimated_); }

std::string D19::GetName(int) const { return "Гамма"; }
std::string D19::GetDescription(int) const { return "Гамма (" + FormatDouble("%6.4", lambda_) + ")"; }
int D19::GetParameterCount() const { return 1; }

double D19::ArgTransform(double x) const { return x >= 0 ? x : 0; }
double D19::ArgTransformDx(double x) const { return x >= 0 ? 1 : 0; }
double D19::ArgTransformDx2(double) const { return 0; }
double D19::ArgTransformDx3(double) const { return 0; }
double D19::ArgTransformDTheta(double) const { return 0; }
double D19::ArgTransformDxDTheta(double) const { return 0; }
double D19::ArgTransformDTheta2(double) const { return 0; }
double D19::ArgTransformDxDTheta2(double) const { return 0; }
double D19::ArgTransformDx2DTheta(double) const { return 0; }
double D19::ArgFromLogTransform(double s) const { return std::exp(s); }
