/*
 * Compares how well an equation's estimated and stored coefficients fit, through the logarithms of
 * two variance ratios. LRStatistic must receive a model that still holds the estimates: it
 * evaluates them first, switches the model to the stored coefficients and evaluates again. The
 * criterion therefore estimates the copy just before the call, whereas the workbench class expects
 * that to have been done by its caller.
 */
#include "models/statistics/LRStat.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/statistics/LimitingLawText.h"
#include "models/statistics/StatisticMatrices.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

#include <cmath>

namespace {

// EndogenousPart uses whatever coefficients the model holds at the moment, which lets the same
// function serve both sides of the comparison. X contains the columns of Xi, so the denominator
// cannot exceed the numerator and the ratio is at least 1, up to rounding.
double VarianceRatio(const SEM& model, int equation, const TMatrix& Xi, const TMatrix& X) {
    const TMatrix r = EndogenousPart(model, equation);
    return ResidualSumOfSquares(r, Xi) / ResidualSumOfSquares(r, X);
}

}  // namespace

double LRStatistic(SEM& model, int n, int equation) {
    if (equation < 1 || equation > model.EndogenousCount() || n != model.SampleSize()) {
        throw ModelError();
    }
    const TMatrix Xi = model.IncludedPredeterminedSample(equation);
    const TMatrix X = model.PredeterminedSample();
    const double ratio1 = VarianceRatio(model, equation, Xi, X);
    // Overwrites the estimates, so ratio1 has to be computed before this line. In the other order
    // both ratios would use the stored coefficients and the statistic would always be 0. The model
    // is left with the stored coefficients on return.
    model.RestoreTrueCoefficients();
    const double ratio0 = VarianceRatio(model, equation, Xi, X);
    // The negated form also catches NaN, so the logarithms below get positive arguments.
    if (!(ratio0 > 0.0) || !(ratio1 > 0.0)) {
        throw ModelError();
    }
    // With n = 100, ratio0 = 1.25 and ratio1 = 1.2 the result is 100 ln(1.25 / 1.2), about 4.08.
    return static_cast<double>((std::log(static_cast<long double>(ratio0)) - std::log(static_cast<long double>(ratio1))) * n);
}

// --- Statistic of the workbench --------------------------------------------

LRStat::LRStat() : StatBase("Статистика LR") {
    for (const char* key : {"N", "n", "GSCH", ParamKey::num_eq, "Gyp", "Method"}) {
        AddKey(key);
    }
    rightTailed_ = true;
}

double LRStat::Compute(SEM& model, int n, int equation, int, int) const { return LRStatistic(model, n, equation); }

std::string LRStat::LimitingLaw(const SEM& model, int equation) const {
    return ChiSquareLawText(model.PredeterminedCount() - model.CountIncludedPredetermined(equation));
}

// --- Criterion -------------------------------------------------------------

Statistic_LRStat::Statistic_LRStat() : SemStatisticCriterion("Статистика LR") { Statistic_LRStat::DeclareParameters(); }

void Statistic_LRStat::DeclareParameters() {
    DeclareEstimation();
    declaredParameters.Set(NewParameterInt(ParamKey::num_eq, 0));
}

bool Statistic_LRStat::ReadSettings(const ParametersSet& request, Settings& settings) const {
    return ReadEstimation(request, settings) && ReadInt(request, ParamKey::num_eq, settings.equation);
}

std::string Statistic_LRStat::SettingsError(const SEM& model, int n, const Settings& settings) const {
    std::string problem = EquationOutOfRange(model, settings.equation);
    if (!problem.empty()) {
        return problem;
    }
    // The whole system has to be identified, not just the chosen equation, because Compute
    // estimates the complete model.
    if (model.SystemIdentification() == 0) {
        return "Модель не идентифицирована";
    }
    if (n >= 0 && n <= model.PredeterminedCount()) {
        return "Объем выборки мал: нужно n > K";
    }
    return std::string();
}

double Statistic_LRStat::Compute(SEM& copy, int n, const Settings& settings) const {
    copy.Estimate(settings.method, settings.xi1, settings.xi2);
    return LRStatistic(copy, n, settings.equation);
}

static CriterionRegistrar registrar(new Statistic_LRStat);
