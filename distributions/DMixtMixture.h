#pragma once

#include "distributions/Distribution.h"

#include <memory>

// The mixture of two laws: the first with probability w, the second with
// 1 - w. Its parameters are the first law's, then the second's, then w (any
// index from m1 + m2 on). Mode 0 admits 0 <= w <= 1, mode 1 any w; the mode
// is not written to the text form, which reads back in mode 1 only when w
// lies outside [0, 1].
class DMixt : public Distribution {
public:
    // Takes ownership of both laws.
    DMixt(Distribution* first, Distribution* second, double w, int wEstimated, int mode);
    ~DMixt() override;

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
    int GetDomainKind() const override;
    int GetParameterCount() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    // The weight: [0, 1] in mode 0, unbounded in mode 1.
    double GetParameterLowerBound(int i) const override;
    double GetParameterUpperBound(int i) const override;
    double Cdf(double x) const override;
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    void SetLogConfig(LogConfig* config) override;

    const Distribution& First() const { return *first_; }
    const Distribution& Second() const { return *second_; }
    // 0 or 1, as read from "Mixt" or "Mixt1".
    int WeightMode() const { return mode_; }

private:
    // Where index i belongs: 0 the first law, 1 the second, 2 the weight;
    // local is the index inside the component.
    int Route(int i, int& local) const;
    // A first derivative by parameter i: w·first(local), (1 - w)·second(local),
    // or plain(first) - plain(second) for the weight.
    template <class ByParameter, class Plain>
    double FirstOrder(int i, double x, ByParameter byParameter, Plain plain) const;
    // A second derivative by i and j, from the components' second and first
    // derivatives by their own parameters.
    template <class BySecond, class ByFirst>
    double SecondOrder(int i, int j, double x, BySecond bySecond, ByFirst byFirst) const;

    std::unique_ptr<Distribution> first_;
    std::unique_ptr<Distribution> second_;
    double w_;
    int wEstimated_;
    int mode_;
};
