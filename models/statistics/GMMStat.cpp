/*
 * Rescales the LM statistic of one equation to an F-type ratio, offered both as a workbench
 * statistic and as a simulated criterion. Both routes end in GMMStatistic, which leaves the matrix
 * work to LMStatistic and adds only the degrees-of-freedom scaling. The criterion has no
 * estimation step: it uses the coefficients the copy already holds.
 */
#include "models/statistics/GMMStat.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/statistics/LMStat.h"
#include "models/statistics/LimitingLawText.h"
#include "models/statistics/StatisticMatrices.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

double GMMStatistic(const SEM& model, int n, int equation) {
    if (equation < 1 || equation > model.EndogenousCount()) {
        throw ModelError();
    }
    const int mi = model.CountIncludedEndogenous(equation);
    const int ki = model.CountIncludedPredetermined(equation);
    // m_i counts the left-hand variable too, so m_i = 1 means no endogenous regressors and would
    // make the divisor n (m_i - 1) zero.
    if (mi == 1 || n - ki - mi + 1 <= 0 || n != model.SampleSize()) {
        throw ModelError();
    }
    // E is the LM statistic of the equation: the same projections and sums.
    const double E = LMStatistic(model, n, equation);
    const double J = static_cast<double>(static_cast<long double>(n - ki - mi + 1) / (static_cast<long double>(n) * (mi - 1)));
    // E / n equals q / D, so this is 1 - q / D. With n = 50, k_i = 3, m_i = 2 and E = 5, J is 46 /
    // 50 = 0.92, shrink is 0.9 and the value is about 5.11.
    const long double shrink = 1.0L - (1.0L / n) * E;
    return static_cast<double>(E / shrink * J);
}

// --- Statistic of the workbench --------------------------------------------

GMMStat::GMMStat() : StatBase("Статистика GMM") {
    for (const char* key : {"N", "n", "GSCH", ParamKey::num_eq, "Gyp"}) {
        AddKey(key);
    }
    rightTailed_ = true;
}

double GMMStat::Compute(SEM& model, int n, int equation, int, int) const { return GMMStatistic(model, n, equation); }

std::string GMMStat::LimitingLaw(const SEM& model, int equation) const {
    return FLawText(model.CountIncludedEndogenous(equation) - 1, model.SampleSize() - model.PredeterminedCount());
}

// --- Criterion -------------------------------------------------------------

Statistic_GMMStat::Statistic_GMMStat() : SemStatisticCriterion("Статистика GMM") { Statistic_GMMStat::DeclareParameters(); }

// Equations are numbered from 1, so the default 0 selects none and a request has to name one.
void Statistic_GMMStat::DeclareParameters() { declaredParameters.Set(NewParameterInt(ParamKey::num_eq, 0)); }

bool Statistic_GMMStat::ReadSettings(const ParametersSet& request, Settings& settings) const {
    return ReadInt(request, ParamKey::num_eq, settings.equation);
}

std::string Statistic_GMMStat::SettingsError(const SEM& model, int n, const Settings& settings) const {
    std::string problem = EquationOutOfRange(model, settings.equation);
    if (!problem.empty()) {
        return problem;
    }
    const int mi = model.CountIncludedEndogenous(settings.equation);
    const int ki = model.CountIncludedPredetermined(settings.equation);
    if (mi == 1) {
        return "В уравнении нет других эндогенных переменных: m_i - 1 = 0";
    }
    // A negative n stands for an unknown volume and skips the size check.
    if (n >= 0 && n - ki - mi + 1 <= 0) {
        return "Объем выборки мал: нужно n - k_i - m_i + 1 > 0";
    }
    return std::string();
}

double Statistic_GMMStat::Compute(SEM& copy, int n, const Settings& settings) const {
    return GMMStatistic(copy, n, settings.equation);
}

static CriterionRegistrar registrar(new Statistic_GMMStat);
