/*
 * Computes the t statistic of one structural coefficient and offers it both to the workbench
 * (TStat) and as a criterion (Statistic_TStat). Both end in TStatistic, which expects a model that
 * already holds the estimates. TStat::Compute leaves the estimation to its caller, while the
 * criterion's Compute estimates first.
 */
#include "models/statistics/TStat.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/statistics/LimitingLawText.h"
#include "models/statistics/StatisticMatrices.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

#include <cmath>

double TStatistic(SEM& model, int n, int parameter) {
    const ParameterPlace place = LocateParameter(model, parameter);
    if (n < 1 || n > model.SampleSize()) {
        throw ModelError();
    }
    const CoefficientSpread spread = KClassSpread(model, n, place);
    // 1 / (n - q) rounded from 80 bits, as this statistic has always taken
    // it; for some n - q (2731 the first) that is not 1.0 / (n - q), which
    // the Dickey-Fuller t divides by.
    const double variance = spread.Variance(static_cast<double>(1.0L / spread.df));
    // Must come after KClassSpread, which needs the estimates still in the model; the estimate
    // itself survives in spread. From here on the model holds the true coefficients again.
    model.RestoreTrueCoefficients();
    // Positions count from 1, so position 1 reads element 0.
    const double stored =
        model.EquationParameters(place.equation, 0).at(static_cast<std::size_t>(place.position - 1));
    return static_cast<double>((static_cast<long double>(spread.estimate) - stored) / std::sqrt(variance));
}

// --- Statistic of the workbench --------------------------------------------

TStat::TStat() : StatBase("t статистика") {
    // "Method" without "ReduceForm" makes SimulateStatisticSample estimate the structural
    // equations before Compute, and "Gyp" lets it simulate under H1.
    for (const char* key : {"N", "n", "GSCH", ParamKey::num_param, "Method", "Gyp"}) {
        AddKey(key);
    }
    rightTailed_ = false;
}

// The equation number and tau are ignored, because the parameter number alone locates the
// equation.
double TStat::Compute(SEM& model, int n, int, int parameter, int) const { return TStatistic(model, n, parameter); }

std::string TStat::LimitingLaw(const SEM& model, int equation) const {
    // With 50 observations, 3 included predetermined and 2 included endogenous variables this
    // gives 45 degrees of freedom. The size is the model's own.
    return StudentLawText(model.SampleSize() - model.CountIncludedPredetermined(equation) -
                          model.CountIncludedEndogenous(equation));
}

// --- Criterion -------------------------------------------------------------

Statistic_TStat::Statistic_TStat() : SemStatisticCriterion("t статистика") { Statistic_TStat::DeclareParameters(); }

void Statistic_TStat::DeclareParameters() {
    DeclareEstimation();
    declaredParameters.Set(NewParameterInt(ParamKey::num_param, 0));
}

bool Statistic_TStat::ReadSettings(const ParametersSet& request, Settings& settings) const {
    return ReadEstimation(request, settings) && ReadInt(request, ParamKey::num_param, settings.parameter);
}

std::string Statistic_TStat::SettingsError(const SEM& model, int n, const Settings& settings) const {
    // The range is checked first because EquationOfParameter below needs a valid number.
    std::string problem = ParameterOutOfRange(model, settings.parameter);
    if (!problem.empty()) {
        return problem;
    }
    if (model.SystemIdentification() == 0) {
        return "Модель не идентифицирована";
    }
    const int i = model.EquationOfParameter(settings.parameter);
    const int q = model.CountIncludedEndogenous(i) - 1 + model.CountIncludedPredetermined(i);
    // A negative n skips the size test. With 2 included endogenous and 3 included predetermined
    // variables q is 4; if the system has 6 predetermined variables, n must be at least 7.
    if (n >= 0 && (n <= q || n <= model.PredeterminedCount())) {
        return "Объем выборки мал: нужно n > K и n > q";
    }
    return std::string();
}

double Statistic_TStat::Compute(SEM& copy, int n, const Settings& settings) const {
    // This replaces the copy's coefficients by estimates, so the true ones must have been saved
    // before the call for TStatistic to restore them.
    copy.Estimate(settings.method, settings.xi1, settings.xi2);
    return TStatistic(copy, n, settings.parameter);
}

static CriterionRegistrar registrar(new Statistic_TStat);
