#pragma once
// The LM statistic of one structural equation at its stored coefficients:
// r = y_i - Ytilde_i beta, A = S(r, X_i), Z the excluded predetermined
// variables freed of the included ones, P the other endogenous variables
// projected on Z, Q = r'r - S(r, P), LM = n Q / A. The projections are
// grouped as A((A'A)^-1(A'V)), so memory stays O(n K) (equal in exact
// arithmetic to the n x n grouping; the last bits differ). Its law is taken
// as chi-square with K - k_i degrees of freedom; the usual large-sample law
// is chi-square with m_i - 1: kept so.
#include "models/statistics/SemStatisticCriterion.h"
#include "models/statistics/StatBase.h"

class SEM;

// The statistic of equation i on the model's data of n rows and its current
// B. An equation number outside 1 .. G and a singular matrix throw
// ModelError; m_i = 1 gives 0. The model is only read.
double LMStatistic(const SEM& model, int n, int equation);

class LMStat : public StatBase {
public:
    LMStat();
    double Compute(SEM& model, int n, int equation, int parameter, int tau) const override;
    std::string LimitingLaw(const SEM& model, int equation) const override;
};

// Key "num_eq" (0). No estimate.
class Statistic_LMStat : public SemStatisticCriterion {
public:
    Statistic_LMStat();
    std::string GetName() const override { return "Statistic_LMStat"; }
    CriterionBase* Clone() const override { return new Statistic_LMStat; }
    void DeclareParameters() override;

protected:
    bool ReadSettings(const ParametersSet& request, Settings& settings) const override;
    std::string SettingsError(const SEM& model, int n, const Settings& settings) const override;
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
