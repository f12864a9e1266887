#pragma once
// Starting values of law parameters from a sample, by the law's short name
// and the parameter's kind: moment and order-statistic formulas that put the
// maximiser near the estimate. The two-sided exponential law's shape comes
// from a one-parameter equation (its variance, or its kurtosis when the
// scale is estimated too) solved by Newton steps from 1e-5 with a bisection
// fallback, to about 1e-5 in the shape.
//
// A formula that gives no number, or a value the law finds out of range,
// leaves the parameter as it was. Runs on the caller's thread; nothing is
// allocated.

class Distribution;
class Sample;

// Applies the rule of the law's short name to parameter j (when it is
// estimated and its kind has a rule). On return j holds the last index the
// rule worked on: the beta law of the first kind sets both shapes at once
// and leaves -1, so that a caller walking down the indexes skips what is
// done; every other rule leaves j as it was. The Erlang order is made fixed
// rather than set. The sample's mean and variance are brought up to date.
void InitialParameterEstimate(int& j, Sample& sample, Distribution& law);

// A real function of one positive variable.
class Equation {
public:
    virtual ~Equation() = default;
    virtual double Value(double x) const = 0;
    virtual double Derivative(double x) const = 0;
};

// f(l) = lnG(3/l) - lnG(1/l) + 2 ln(scale) - ln(variance): zero where the
// two-sided exponential law of shape l and that scale has the variance.
class DELambdaEquation : public Equation {
public:
    DELambdaEquation(double variance, double scale) : v_(variance), theta_(scale) {}
    double Value(double x) const override;
    double Derivative(double x) const override;

private:
    double v_;
    double theta_;
};

// f(l) = lnG(1/l) + lnG(5/l) - 2 lnG(3/l) + 2 ln(variance) - ln(mu4): zero
// where the law's kurtosis equals mu4 / variance^2.
class DESigmaLambdaEquation : public Equation {
public:
    DESigmaLambdaEquation(double variance, double mu4) : v_(variance), mu4_(mu4) {}
    double Value(double x) const override;
    double Derivative(double x) const override;

private:
    double v_;
    double mu4_;
};

// The positive root: Newton steps from 1e-5, bisection on [1e-5, a] where a
// step leaves the half-line; 1e-5 when f(1e-5) is not positive. At most 100
// steps, tolerances 1e-5 in x and in f. Never fails.
double SolveEquation(const Equation& equation);
