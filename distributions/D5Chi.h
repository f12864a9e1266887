#pragma once

#include "distributions/D28GeneralizedGamma.h"

// The modulus of an m-dimensional standard normal vector, the chi law with m
// degrees of freedom: the generalized gamma law with T(x) = x²/2 and
// λ = m/2. Its one parameter reads and writes m, but the derivatives are
// those of the generalized gamma law, by λ = m/2.
class D5 : public D28 {
public:
    D5(double m, int mEstimated);

    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    // m = 2λ whatever the index; flag, kind, validity and bounds are those
    // of λ.
    double GetParameter(int i) const override;
    void SetParameter(int i, double value) override;
    int GetParameterKind(int i) const override;
    int GetEstimated(int i) const override;
    void SetEstimated(int i, int flag) override;
    int ParameterValid(int i) const override;
    int GetParameterCount() const override;
    double GetParameterLowerBound(int i) const override;
    double GetParameterUpperBound(int i) const override;
    // Tables for dimensions trunc(m) = 1 to 9, for nothing, the scale or both
    // estimated; none when m itself is estimated.
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;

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

private:
    // The dimension of the table, 0 when none applies.
    int TableDimension(int boundaryCount, int estimatedMask) const;
};
