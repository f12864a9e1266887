#pragma once

#include "distributions/DBeta.h"

// The beta law of the second kind on (0, infinity), g(x) = x / (1 + x); scaled,
// it is the F law. Parameters a (0) and b (1); theta is held at 1 and is not a
// parameter.
class D21 : public DBeta {
public:
    D21(double a, int estimatedA, double b, int estimatedB);
    ~D21() override;
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    int GetDomainKind() const override;
    int GetParameterCount() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;

    // Each is 0 at x = -1, where 1 + x vanishes.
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
