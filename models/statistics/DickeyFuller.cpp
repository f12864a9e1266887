#include "models/statistics/DickeyFuller.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/TSM_Manager.h"
#include "models/statistics/StatisticMatrices.h"
#include "params/ScalarParameters.h"

#include <algorithm>
#include <cmath>

namespace {

double ValueAt(const SEM& model, ParameterPlace at) {
    return model.EquationParameters(at.equation, 0)[static_cast<std::size_t>(at.position - 1)];
}

}  // namespace

// --- Statistics --------------------------------------------------------------

double DickeyFullerDF1(SEM& model, int n, int parameter, int method) {
    const ParameterPlace at = LocateParameter(model, parameter);
    const double a = ValueAt(model, at);
    model.Estimate(method, 0.0, 0.0);
    const double estimate = ValueAt(model, at);
    return static_cast<double>(n) * (estimate - a);
}

double DickeyFullerT(SEM& model, int n, int parameter, int method) {
    const ParameterPlace at = LocateParameter(model, parameter);
    const double a = ValueAt(model, at);
    model.Estimate(method, 0.0, 0.0);
    const CoefficientSpread spread = KClassSpread(model, n, at);
    return (spread.estimate - a) / std::sqrt(spread.Variance(1.0 / spread.df));
}

// --- Criteria ----------------------------------------------------------------

void DickeyFullerCriterion::DeclareParameters() {
    declaredParameters.Set(NewParameterString("method", "M_OLS"));
    declaredParameters.Set(NewParameterInt("num_param", 0));
}

bool DickeyFullerCriterion::ReadSettings(const ParametersSet& request, Settings& settings) const {
    std::string method;
    if (!ReadText(request, "method", method) || !ReadInt(request, "num_param", settings.parameter)) {
        return false;
    }
    settings.method = TSM_Manager::MethodIndex(method);
    return true;
}

std::string DickeyFullerCriterion::SettingsError(const SEM& model, int n, const Settings& settings) const {
    const int parameter = settings.parameter;
    std::string problem = ParameterOutOfRange(model, parameter);
    if (problem.empty()) {
        problem = TsmStatisticCriterion::SettingsError(model, n, settings);
    }
    if (problem.empty() && n >= 0) {
        const int e = model.EquationOfParameter(parameter);
        const int q = model.CountIncludedEndogenous(e) - 1 + model.CountIncludedPredetermined(e);
        if (n <= std::max(model.PredeterminedCount(), q)) {
            problem = "Длина ряда не больше числа оцениваемых параметров";
        }
    }
    return problem;
}

Statistic_DF1::Statistic_DF1() : DickeyFullerCriterion("Тест Дики-Фуллера 1") { Statistic_DF1::DeclareParameters(); }

double Statistic_DF1::Compute(SEM& copy, int n, const Settings& settings) const {
    return DickeyFullerDF1(copy, n, settings.parameter, settings.method);
}

Statistic_TStatDF::Statistic_TStatDF() : DickeyFullerCriterion("Тест Дики-Фуллера 2 (t статистика)") {
    Statistic_TStatDF::DeclareParameters();
}

double Statistic_TStatDF::Compute(SEM& copy, int n, const Settings& settings) const {
    return DickeyFullerT(copy, n, settings.parameter, settings.method);
}

static CriterionRegistrar registerDF1(new Statistic_DF1);
static CriterionRegistrar registerTStatDF(new Statistic_TStatDF);
