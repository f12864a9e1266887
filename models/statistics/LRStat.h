#pragma once
// The LR statistic of one structural equation: n (ln lambda(beta0) -
// ln lambda(beta^)), lambda(beta) = S(r(beta), X_i) / S(r(beta), X) the
// variance ratio of the endogenous part r(beta) = y_i - Ytilde_i beta, beta^
// the estimates and beta0 the stored coefficients (B0). LIML minimises
// lambda, so with LIML the statistic is not negative. Its law is taken as
// chi-square with K - k_i degrees of freedom; the usual large-sample law is
// chi-square with m_i - 1: kept so.
#include "models/statistics/SemStatisticCriterion.h"
#include "models/statistics/StatBase.h"

class SEM;

// The statistic of equation i on the model's data of n rows, B holding the
// estimates and B0 the stored coefficients; B and Gamma are put back to B0
// and Gamma0 on the way. An equation number outside 1 .. G and a singular
// matrix throw ModelError.
double LRStatistic(SEM& model, int n, int equation);

class LRStat : public StatBase {
public:
    LRStat();
    double Compute(SEM& model, int n, int equation, int parameter, int tau) const override;
    std::string LimitingLaw(const SEM& model, int equation) const override;
};

// Keys "method" ("M_2SLS"), "xi1" (0), "xi2" (0), "num_eq" (0): the model
// is estimated by the method before the statistic.
class Statistic_LRStat : public SemStatisticCriterion {
public:
    Statistic_LRStat();
    std::string GetName() const override { return "Statistic_LRStat"; }
    CriterionBase* Clone() const override { return new Statistic_LRStat; }
    void DeclareParameters() override;

protected:
    bool ReadSettings(const ParametersSet& request, Settings& settings) const override;
    std::string SettingsError(const SEM& model, int n, const Settings& settings) const override;
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
