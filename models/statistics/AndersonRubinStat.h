#pragma once
// The Anderson-Rubin statistic of one structural equation: with the stored
// coefficients beta0 of its other included endogenous variables,
// r = y_i - Ytilde_i beta0 depends under the hypothesis only on the
// predetermined variables the equation includes; the statistic is the F
// ratio of what the excluded ones add,
//
//     AR = (S(r, X_i) - S(r, X)) (n - K) / (S(r, X) (K - k_i)),
//
// S(r, A) the residual sum of squares of r on the columns of A, with
// F(K - k_i, n - K) as its law given X under normal noise. No estimate is
// needed.

#include "models/statistics/SemStatisticCriterion.h"
#include "models/statistics/StatBase.h"

class SEM;

// The statistic of equation i (from 1) on the model's data of n
// observations (n must be its sample size). An equation number outside
// 1 .. G, k_i = K, n <= K, a residual sum S(r, X) of 0 and a singular
// moment matrix throw ModelError. The model is only read.
double AndersonRubinStatistic(const SEM& model, int n, int equation);

class AndersonRubinStat : public StatBase {
public:
    AndersonRubinStat();
    // The parameter number and tau are not used.
    double Compute(SEM& model, int n, int equation, int parameter, int tau) const override;
    // F(K - k_i, n - K).
    std::string LimitingLaw(const SEM& model, int equation) const override;
};

// Key "num_eq" (0): the equation tested, from 1.
class Statistic_AndersonRubinStat : public SemStatisticCriterion {
public:
    Statistic_AndersonRubinStat();
    std::string GetName() const override { return "Statistic_AndersonRubinStat"; }
    CriterionBase* Clone() const override { return new Statistic_AndersonRubinStat; }
    void DeclareParameters() override;

protected:
    bool ReadSettings(const ParametersSet& request, Settings& settings) const override;
    std::string SettingsError(const SEM& model, int n, const Settings& settings) const override;
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
