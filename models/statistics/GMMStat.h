#pragma once
// The GMM statistic of one structural equation at its stored coefficients:
// r = y_i - Ytilde_i beta, D = S(r, X_i), W the excluded predetermined
// variables freed of the included ones, A the other endogenous variables
// projected on W, q = r'r - S(r, A), and
//
//     E = n q / D,  value = E / (1 - E / n) (n - k_i - m_i + 1) / (n (m_i - 1)),
//
// up to rounding q (n - k_i - m_i + 1) / ((D - q)(m_i - 1)). Both
// projections are grouped as A((A'A)^-1(A'V)), so memory stays O(n K)
// where the n x n projection matrices would need n^2 (equal in exact
// arithmetic; the last bits differ). The scale divides by n - k_i - m_i + 1
// while the law is F(m_i - 1, n - K): kept so.
#include "models/statistics/SemStatisticCriterion.h"
#include "models/statistics/StatBase.h"

class SEM;

// The statistic of equation i on the model's data of n rows and its current
// B. An equation number outside 1 .. G, m_i = 1, n - k_i - m_i + 1 <= 0 and
// a singular matrix throw ModelError. The model is only read.
double GMMStatistic(const SEM& model, int n, int equation);

class GMMStat : public StatBase {
public:
    GMMStat();
    double Compute(SEM& model, int n, int equation, int parameter, int tau) const override;
    std::string LimitingLaw(const SEM& model, int equation) const override;
};

// Key "num_eq" (0). No estimate.
class Statistic_GMMStat : public SemStatisticCriterion {
public:
    Statistic_GMMStat();
    std::string GetName() const override { return "Statistic_GMMStat"; }
    CriterionBase* Clone() const override { return new Statistic_GMMStat; }
    void DeclareParameters() override;

protected:
    bool ReadSettings(const ParametersSet& request, Settings& settings) const override;
    std::string SettingsError(const SEM& model, int n, const Settings& settings) const override;
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
