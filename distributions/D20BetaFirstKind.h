#pragma once

#include "distributions/DBeta.h"

// The beta law of the first kind on (0, 1): the plain beta law, g(x) = x.
// Parameters a (0) and b (1); theta is held at 1 and is not a parameter.
class D20 : public DBeta {
public:
    D20(double a, int estimatedA, double b, int estimatedB);
    ~D20() override;
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    int GetParameterCount() const override;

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
