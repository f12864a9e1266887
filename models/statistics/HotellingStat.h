#pragma once
// Hotelling's statistic of a forecast: the reduced form estimated on the
// first n observations forecasts the endogenous variables step by step for
// n + 1 .. n + tau, and the forecast error at n + tau, weighted by the
// inverse of its estimated covariance, is scaled to an F statistic with G
// and n - K - G + 1 degrees of freedom. The F law is exact one step ahead
// for a model without lagged variables and normal noise; further ahead, or
// with lags, the forecasts carry errors the covariance leaves out.

#include "models/statistics/SemStatisticCriterion.h"
#include "models/statistics/StatBase.h"

class SEM;

// The statistic on the model's samples (at least n + tau rows) and the
// reduced form it holds, estimated on the first n rows. tau below 1,
// n - K - G + 1 <= 0, a model without predetermined variables, samples or a
// reduced form that do not fit, and a singular matrix throw ModelError. The
// model is only read.
double HotellingStatistic(const SEM& model, int n, int tau);

class HotellingStat : public StatBase {
public:
    HotellingStat();
    // The equation and parameter numbers are not used.
    double Compute(SEM& model, int n, int equation, int parameter, int tau) const override;
    // F(G, n - K - G + 1), the same for every equation.
    std::string LimitingLaw(const SEM& model, int equation) const override;
};

// Keys "tau" (1), "method" ("M_2SLS"), "xi1" (0), "xi2" (0),
// "estreduceform" (0). A call simulates m observations and fits the reduced
// form on the first m - tau, by least squares when "estreduceform" is not 0,
// else from the structural estimates by the method.
class Statistic_HotellingStat : public SemStatisticCriterion {
public:
    Statistic_HotellingStat();
    std::string GetName() const override { return "Statistic_HotellingStat"; }
    CriterionBase* Clone() const override { return new Statistic_HotellingStat; }
    void DeclareParameters() override;

protected:
    bool ReadSettings(const ParametersSet& request, Settings& settings) const override;
    std::string SettingsError(const SEM& model, int n, const Settings& settings) const override;
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
