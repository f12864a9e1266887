#pragma once

#include "distributions/OwnParametersLaw.h"

// The family of laws whose distribution function is a regularised incomplete
// beta function of a transformed argument, F(x) = I_g(x)(a, b), with g
// mapping the support onto (0, 1). This class is the beta law of the third
// kind on (0, 1), g(x) = theta x / ((theta - 1) x + 1); its subclasses change
// only the transform, the names, the support and the parameter count, and
// every evaluation below works through the transform operations.
//
// Accuracy: F is the continued fraction of IncompleteBeta (about 1e-15);
// above g = 0.5 it is taken as 1 - I_(1-g)(b, a), with 1 - g from
// ArgTransformComplement, so that the upper tail keeps its digits where g
// itself rounds to 1. The derivatives of F by a and b come from the
// quadratures of the log-weighted beta integrals (about 1e-9 absolute); the
// density and every other derivative are closed forms in extended precision.
//
// Parameters: a (0), b (1), theta (2 and every other index); all shapes.
class DBeta : public OwnParametersLaw {
public:
    DBeta(double a, int estimatedA, double b, int estimatedB, double theta, int estimatedTheta);
    ~DBeta() override;
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    // Name, then a, b (and theta where it is a parameter) as "%6.4".
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;

    double Cdf(double x) const override;
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    // 1 - F, as I_(1-g)(b, a) where the upper tail is the small side.
    double Survival(double x) const override;

    // The argument transform g and its derivatives by x and by theta.
    virtual double ArgTransform(double x) const;
    virtual double ArgTransformDx(double x) const;
    virtual double ArgTransformDx2(double x) const;
    virtual double ArgTransformDx3(double x) const;
    virtual double ArgTransformDTheta(double x) const;
    virtual double ArgTransformDxDTheta(double x) const;
    virtual double ArgTransformDx2DTheta(double x) const;
    virtual double ArgTransformDTheta2(double x) const;
    virtual double ArgTransformDxDTheta2(double x) const;
    // 1 - g(x), formed without the subtraction: where g is within an ulp of
    // 1 the density and the upper tail of F live on this difference alone.
    virtual double ArgTransformComplement(double x) const;

protected:
    double a_;
    double b_;
    double theta_;
    int aEstimated_;
    int bEstimated_;
    int thetaEstimated_;

private:
    struct Point;
    // g(x) and 1 - g(x) at x; false below or above the support.
    bool Locate(double x, Point& point, bool& above) const;
    // Locate, then the density terms at the point; false outside the support.
    bool Prepare(double x, Point& point) const;
    // The lower (upper false) or upper tail at x.
    double Tail(double x, bool upper) const;
    // The density at an end of the support, 0 elsewhere outside it.
    double EndDensity(double x) const;
};
