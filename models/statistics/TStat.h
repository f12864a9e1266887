#pragma once
// The t statistic of one structural parameter: (d^ - d*) / sqrt(V(o, o) s^2),
// d^ its k-class estimate, d* the stored value (B0, Gamma0), s^2 = e'e / (n - q)
// from the equation's residuals and V the k-class covariance factor
// (Z'Z - (Z'Z - Q) kappa)^-1, Q = ((Z'X)(X'X)^-1 X')Z. The limiting law is
// Student's with n - k_i - m_i degrees of freedom, one fewer than the n - q
// its variance divides by (for least squares the exact law is t(n - q)):
// kept so.
#include "models/statistics/SemStatisticCriterion.h"
#include "models/statistics/StatBase.h"

class SEM;

// The statistic of structural parameter p (from 1) on the model's data of n
// rows, B and Gamma holding the estimates, its k list their k and its saved
// copies B0 and Gamma0 the stored coefficients; B and Gamma are put back to
// B0 and Gamma0 before the stored value is read. A parameter number outside
// the model, n - q <= 0, V(o, o) s^2 <= 0 and a singular matrix throw
// ModelError (B and Gamma then still hold what they held).
double TStatistic(SEM& model, int n, int parameter);

class TStat : public StatBase {
public:
    TStat();
    double Compute(SEM& model, int n, int equation, int parameter, int tau) const override;
    std::string LimitingLaw(const SEM& model, int equation) const override;
};

// Keys "method" ("M_2SLS"), "xi1" (0), "xi2" (0), "num_param" (0): the
// model is estimated by the method before the statistic.
class Statistic_TStat : public SemStatisticCriterion {
public:
    Statistic_TStat();
    std::string GetName() const override { return "Statistic_TStat"; }
    CriterionBase* Clone() const override { return new Statistic_TStat; }
    void DeclareParameters() override;

protected:
    bool ReadSettings(const ParametersSet& request, Settings& settings) const override;
    std::string SettingsError(const SEM& model, int n, const Settings& settings) const override;
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
