#pragma once

#include "core/GammaRatio.h"
#include "distributions/OwnParametersLaw.h"

// The generalized gamma law with unit scale and the base of the laws built
// on it (gamma, Erlang, chi, generalized minimum extreme value, Weibull):
//
//   F(x) = P(λ, T(x)) = γ(λ, T(x)) / Γ(λ),   f(x) = T'(x) t^(λ-1) e^(-t) / Γ(λ), t = T(x),
//
// with the argument transform T(x) = x^θ here. A derived law supplies its
// own transform (and its derivatives) and inherits the distribution
// function, the density and every derivative, which are written once here in
// terms of T. Parameter 0 is the shape λ, parameter 1 the power θ.
//
// Nothing forms Γ(λ) itself: values go through ln(t^(λ-1) e^-t / Γ(λ))
// (core/GammaRatio.h), so shapes above 171 neither overflow nor lose the
// law. Quantiles, and so random values, take two or three evaluations of P
// (none for λ = 1, the Weibull and minimum extreme value laws).
class D28 : public OwnParametersLaw {
public:
    D28(double lambda, int lambdaEstimated, double theta, int thetaEstimated);

    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    void SetParameter(int i, double value) override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double Cdf(double x) const override;
    // 1 - Cdf kept to full relative precision far into the upper tail.
    double Survival(double x) const override;
    // Derivatives by λ (index 0) and θ (index 1); any other index gives 0.
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    // Halley steps on P(λ, t) from the Wilson–Hilferty point, in ln t, mapped
    // back through the transform; closed form for λ = 1. Random inverts one
    // draw through it.
    double Quantile(double p) const override;

    // The argument transform T and its derivatives by x and by θ. Each gives
    // 0 below the transform's domain (x < 0 for the power).
    virtual double ArgTransform(double x) const;
    virtual double ArgTransformDx(double x) const;
    virtual double ArgTransformDx2(double x) const;
    virtual double ArgTransformDx3(double x) const;
    virtual double ArgTransformDTheta(double x) const;
    virtual double ArgTransformDxDTheta(double x) const;
    virtual double ArgTransformDTheta2(double x) const;
    virtual double ArgTransformDxDTheta2(double x) const;

protected:
    // ∂T''/∂θ, for the derivative of DensityDx by θ.
    virtual double ArgTransformDx2DTheta(double x) const;
    // The x with ln T(x) = s: the way back from a drawn value of t, taken in
    // logarithms so that t below the smallest double still maps to x.
    virtual double ArgFromLogTransform(double s) const;

    // λ changes only here, so that the gamma kernel's constant follows it.
    void SetShape(double lambda);
    // The lower (upper false) or upper tail at x.
    double Tail(double x, bool upper) const;

    double lambda_;
    double theta_;
    int lambdaEstimated_;
    int thetaEstimated_;
    GammaShape shape_;
};
