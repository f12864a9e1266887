#pragma once
// The Dickey-Fuller statistics of a time-series model: the model is
// estimated by least squares on a simulated series and the estimate a^ of
// one structural parameter is compared with the model's own value a:
//
//     DF1 = n (a^ - a),        t = (a^ - a) / se(a^).
//
// With an autoregressive coefficient of 1 these are the unit-root statistics
// n (a^ - 1) and (a^ - 1) / se(a^), whose laws come from simulation. As the
// model defines its lagged columns, the regression runs over all n rows with
// the pre-sample value 0, and DF1 scales by n; the textbook form drops the
// first row and uses n - 1 rows.
//
// se^2 = V(pos, pos) s^2, s^2 = r'r / (n - q) from the residuals of the
// equation's q coefficients, and V the inverse of the k-class moment matrix
// Z'Z - kappa (Z'Z - Z'X (X'X)^-1 X'Z), grouped so that no n x n matrix
// arises; with least squares kappa = 0 and V = (Z'Z)^-1.

#include "models/statistics/TsmStatisticCriterion.h"

class SEM;

// Both estimate the model by the method (0 .. 5) and leave the estimates in
// B and Gamma: the caller puts the coefficients back. Least squares on a
// model of one equation that includes every predetermined variable (every
// time-series model) is solved for the one coefficient directly, B and Gamma
// untouched: per replicate of a simulation only that arithmetic. A parameter
// number that names no structural parameter, an estimation that fails,
// n - q <= 0, a singular matrix or V(pos, pos) s^2 <= 0 throw ModelError.
double DickeyFullerDF1(SEM& model, int n, int parameter, int method);
double DickeyFullerT(SEM& model, int n, int parameter, int method);

// Keys "method" ("M_OLS"; least squares whatever it says) and "num_param" (0).
class DickeyFullerCriterion : public TsmStatisticCriterion {
public:
    void DeclareParameters() override;

protected:
    using TsmStatisticCriterion::TsmStatisticCriterion;
    bool ReadSettings(const ParametersSet& request, Settings& settings) const override;
    // Besides the base's: "num_param" out of range, and a series no longer
    // than the number of predetermined variables or of the equation's
    // coefficients.
    std::string SettingsError(const SEM& model, int n, const Settings& settings) const override;
};

class Statistic_DF1 : public DickeyFullerCriterion {
public:
    Statistic_DF1();
    std::string GetName() const override { return "Statistic_DF1"; }
    CriterionBase* Clone() const override { return new Statistic_DF1; }

protected:
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};

class Statistic_TStatDF : public DickeyFullerCriterion {
public:
    Statistic_TStatDF();
    std::string GetName() const override { return "Statistic_TStatDF"; }
    CriterionBase* Clone() const override { return new Statistic_TStatDF; }

protected:
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
