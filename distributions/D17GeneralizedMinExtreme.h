#pragma once

#include "distributions/D28GeneralizedGamma.h"

// The generalized minimum extreme value law: the generalized gamma law with
// T(x) = e^x on the whole real line, F(x) = P(λ, e^x). For λ = 1 it is the
// minimum extreme value law 1 - exp(-e^x), and a random value is
// ln(-ln(1 - u)) of one draw u.
class D17 : public D28 {
public:
    D17(double lambda, int lambdaEstimated);

    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    int GetParameterCount() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;

    double ArgTransform(double x) const override;
    double ArgTransformDx(double x) const override;
    double ArgTransformDx2(double x) const override;
    double ArgTransformDx3(double x) const override;
    double ArgTransformDTheta(double x) const override;
    double ArgTransformDxDTheta(double x) const override;
    double ArgTransformDTheta2(double x) const override;
    double ArgTransformDxDTheta2(double x) const override;

protected:
    double ArgTransformDx2DTheta(double x) const override;
    double ArgFromLogTransform(double s) const override;
};
