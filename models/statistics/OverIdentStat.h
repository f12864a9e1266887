#pragma once
// The over-identification statistic of one structural equation: the ratio
// of two residual variances of its endogenous combination Y_i beta at the
// estimates, after the included and after all predetermined variables,
//
//     n ((q1 - q2) / q3 - 1),  q1 = beta'A beta, q2 = gamma'D gamma, q3 = beta'W beta,
//
// from mean moments <P, Q> = (1/n) sum p_t' q_t summed observation by
// observation (direct loops, each term rounded as a 1-row product and added
// as TMatrix::Add adds), W the moments of Y_i's residuals after all
// predetermined variables. With k-class estimates q1 - q2 = u'u / n, so the
// statistic is n (lambda - 1); with LIML it is n (kappa_i - 1). Its law is
// chi-square with K - k_i - m_i + 1 degrees of freedom.
#include "models/statistics/SemStatisticCriterion.h"
#include "models/statistics/StatBase.h"

class SEM;

// The statistic of equation i on the model's data of n rows and the
// estimates in B and Gamma. An equation number outside 1 .. G, k_i = 0 or
// k_i = K (no columns on one side), a singular moment matrix and q3 = 0
// throw ModelError. The model is only read.
double OverIdentStatistic(const SEM& model, int n, int equation);

class OverIdentStat : public StatBase {
public:
    OverIdentStat();
    double Compute(SEM& model, int n, int equation, int parameter, int tau) const override;
    std::string LimitingLaw(const SEM& model, int equation) const override;
};

// Keys "method" ("M_2SLS"), "xi1" (0), "xi2" (0), "num_eq" (0): the model
// is estimated by the method before the statistic.
class Statistic_OverIdentStat : public SemStatisticCriterion {
public:
    Statistic_OverIdentStat();
    std::string GetName() const override { return "Statistic_OverIdentStat"; }
    CriterionBase* Clone() const override { return new Statistic_OverIdentStat; }
    void DeclareParameters() override;

protected:
    bool ReadSettings(const ParametersSet& request, Settings& settings) const override;
    std::string SettingsError(const SEM& model, int n, const Settings& settings) const override;
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
