#pragma once
// Small laws that exercise the base class defaults in tests.

#include "distributions/Distribution.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace lawtest {

constexpr double kPi = 3.14159265358979323846;

// A law with n parameters held in plain arrays, answering every parameter
// operation; its distribution function is whatever the test puts in cdf.
class ParameterLaw : public Distribution {
public:
    explicit ParameterLaw(int n) : values(n, 0.0), flags(n, 0), valid(n, 1) { SetCode("P"); }

    int GetParameterCount() const override { return static_cast<int>(values.size()); }
    double GetParameter(int i) const override { return Has(i) ? values[i] : 0; }
    void SetParameter(int i, double v) override
    {
        if (Has(i))
            values[i] = v;
    }
    int GetEstimated(int i) const override { return Has(i) ? flags[i] : 0; }
    void SetEstimated(int i, int f) override
    {
        if (Has(i))
            flags[i] = f;
    }
    int ParameterValid(int i) const override
    {
        validityAsked.push_back(i);
        return Has(i) ? valid[i] : 0;
    }
    std::string GetDescription(int) const override { return "P"; }
    double Cdf(double x) const override
    {
        cdfArguments.push_back(x);
        return cdf ? cdf(x) : 0;
    }
    double Density(double x) const override { return density ? density(x) : 0; }

    std::vector<double> values;
    std::vector<int> flags;
    std::vector<int> valid;
    std::function<double(double)> cdf;
    std::function<double(double)> density;
    mutable std::vector<int> validityAsked;
    mutable std::vector<double> cdfArguments;

private:
    bool Has(int i) const { return i >= 0 && i < static_cast<int>(values.size()); }
};

// The normal law with location m (parameter 0) and scale s (parameter 1),
// with exact density derivatives by both, so that the numeric Fisher
// information can be checked against its closed form.
class LocationScaleNormal : public Distribution {
public:
    LocationScaleNormal(double m, double s) : m_(m), s_(s) {}

    int GetParameterCount() const override { return 2; }
    double GetParameter(int i) const override { return i == 0 ? m_ : s_; }
    double Cdf(double x) const override { return 0.5 * std::erfc(-(x - m_) / s_ / std::sqrt(2.0)); }
    double Density(double x) const override
    {
        const double z = (x - m_) / s_;
        return std::exp(-z * z / 2) / (s_ * std::sqrt(2 * kPi));
    }
    double DensityDerivative(int i, double x) const override
    {
        const double z = (x - m_) / s_;
        return i == 0 ? Density(x) * z / s_ : Density(x) * (z * z - 1) / s_;
    }

private:
    double m_;
    double s_;
};

} // namespace lawtest
