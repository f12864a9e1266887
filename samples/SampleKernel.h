#pragma once
// The kernel law of a sample's smoothed empirical law: a law of unit variance
// scaled by the bandwidth, which is its parameter 0.

#include <memory>
#include <string>

#include "distributions/Distribution.h"

// Makes the kernel law of a new sample, its scale (parameter 0) still to be
// set. The shell installs one built from the kernel text of its options; the
// default is the standard normal law under a scale.
using KernelLawMaker = std::unique_ptr<Distribution> (*)();
// nullptr restores the default. Safe from any thread.
void SetKernelLawMaker(KernelLawMaker maker);
std::unique_ptr<Distribution> MakeKernelLaw();

// A law over an owned inner law, stretched by a positive scale s:
// F(x) = F_inner(x / s). Its only parameter is s, estimated by default.
class ScaledKernel : public Distribution {
public:
    explicit ScaledKernel(std::unique_ptr<Distribution> inner, double scale = 1.0);

    Distribution* Clone() const override;
    std::string GetText() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double GetParameter(int i) const override;
    void SetParameter(int i, double value) override;
    int GetParameterKind(int i) const override;
    int GetEstimated(int i) const override;
    void SetEstimated(int i, int flag) override;
    int ParameterValid(int i) const override;
    int GetParameterCount() const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;

    const Distribution& Inner() const { return *inner_; }

private:
    std::unique_ptr<Distribution> inner_;
    double scale_;
    int estimated_ = 1;
};
