#pragma once

#include "distributions/DBeta.h"

// The L-distribution on the whole line, g(x) = e^x / (1 + e^x). Parameters a
// (0) and b (1); theta is held at 1 and is not a parameter.
class D29 : public DBeta {
public:
    D29(double a, int estimatedA, double b, int estimatedB);
    ~D29() override;
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    int GetDomainKind() const override;
    int GetParameterCount() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;

    // Beyond the point where the double powers of 1 + e^x would overflow, g
    // is 1 and its derivatives are 0.
    double ArgTransform(double x) const override;
    double ArgTransformDx(double x) const override;
    double ArgTransformDx2(double x) const override;
    double ArgTransformDx3(double x) const override;
    double ArgTransformDTheta(double x) const override;
    double ArgTransformDxDTheta(double x) const override;
    double ArgTransformDx2DTheta(double x) const override;
    double ArgTransformDTheta2(double x) const override;
    double ArgTransformDxDTheta2(double x) const override;
    double ArgTransformComplement(double x) const override;
};
