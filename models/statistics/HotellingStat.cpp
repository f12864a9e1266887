/*
 * Measures how far a tau-step forecast of all endogenous variables lands from the simulated
 * outcome, as one F-scaled number. HotellingStatistic expects a model that already holds a reduced
 * form fitted on the first n rows and at least tau further rows to compare with. The workbench
 * class passes its arguments straight on, while the criterion first fits the reduced form on a
 * shortened sample and then calls the same function. Settings are checked beforehand so that a
 * poor choice yields a message rather than an exception.
 */
#include "models/statistics/HotellingStat.h"

#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/statistics/LimitingLawText.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "criteria/framework/TestManager.h"

// --- Statistic -------------------------------------------------------------

double HotellingStatistic(const SEM& model, int n, int tau) {
    const int G = model.EndogenousCount();
    const int K = model.PredeterminedCount();
    const TMatrix& Y = model.Y();
    const TMatrix& X = model.X();
    const TMatrix Pi = model.ReducedForm();
    // With G at least 1, n - K - G + 1 > 0 gives n - K >= G, so the divisions by n - K below have
    // a positive divisor. Y and X must reach n + tau rows because the outcome is read from the
    // last of them.
    if (tau < 1 || n < 1 || K == 0 || G == 0 || n - K - G + 1 <= 0 || Y.Rows() < n + tau || Y.Cols() != G ||
        X.Rows() < n + tau || X.Cols() != K || Pi.Rows() != G || Pi.Cols() != K) {
        throw ModelError();
    }
    const TMatrix Y1 = Y.SubMatrix(0, n - 1, 0, G - 1);
    const TMatrix X1 = X.SubMatrix(0, n - 1, 0, K - 1);

    // Forecasts for t = n + 1 .. n + tau; the lagged values come from the
    // data up to n and from the forecasts beyond.
    TMatrix W = X.SubMatrix(n, n + tau - 1, 0, K - 1);
    // SubMatrix bounds are zero-based and inclusive. With n = 40 and tau = 2, W holds rows 40 and
    // 41, that is observations 41 and 42, and the second forecast is compared with row 41 of Y.
    const TMatrix forecast = model.ForecastRows(W, n);
    const TMatrix yHat = forecast.SubMatrix(tau - 1, tau - 1, 0, G - 1).Transpose();
    const TMatrix yStar = Y.SubMatrix(n + tau - 1, n + tau - 1, 0, G - 1).Transpose();
    // Taken from W only after ForecastRows has worked on it, so that lagged values filled in there
    // also enter the factor c.
    const TMatrix x = W.SubMatrix(tau - 1, tau - 1, 0, K - 1).Transpose();

    const TMatrix V = Y1.Subtract(X1.Multiply(Pi.Transpose()));
    const double factor = 1.0 / (n - K);
    const TMatrix sigma = V.Transpose().Multiply(V).MultiplyScalar(factor);
    const TMatrix X1t = X1.Transpose();
    // The 1 stands for the noise of the forecast observation itself, and the quadratic form adds
    // the uncertainty of the coefficients estimated from X1, so c is not below 1 up to rounding.
    const double c = 1.0 + x.Transpose().Multiply(X1t.Multiply(X1).Inverse()).Multiply(x).At(0, 0);
    const TMatrix d = yHat.Subtract(yStar);
    const double T2 = d.Transpose().Multiply(sigma.MultiplyScalar(c).Inverse()).Multiply(d).At(0, 0);
    // With n = 40, K = 4, G = 2 and T2 = 7.2 this gives 7.2 * 35 / (36 * 2) = 3.5.
    const long double scaled =
        static_cast<long double>(T2) * (n - K - G + 1) / (static_cast<long double>(n - K) * G);
    return static_cast<double>(scaled);
}

// --- Statistic of the workbench --------------------------------------------

HotellingStat::HotellingStat() : StatBase("Статистика Хотеллинга") {
    for (const char* key : {"N", "n", "GSCH", ParamKey::tau, "Method", "ReduceForm"}) {
        AddKey(key);
    }
    rightTailed_ = true;
}

double HotellingStat::Compute(SEM& model, int n, int, int, int tau) const { return HotellingStatistic(model, n, tau); }

std::string HotellingStat::LimitingLaw(const SEM& model, int) const {
    const int G = model.EndogenousCount();
    const int K = model.PredeterminedCount();
    return FLawText(G, model.SampleSize() - K - G + 1);
}

// --- Criterion -------------------------------------------------------------

Statistic_HotellingStat::Statistic_HotellingStat() : SemStatisticCriterion("Статистика Хотеллинга") {
    Statistic_HotellingStat::DeclareParameters();
}

void Statistic_HotellingStat::DeclareParameters() {
    declaredParameters.Set(NewParameterInt(ParamKey::tau, 1));
    DeclareEstimation();
    declaredParameters.Set(NewParameterInt(ParamKey::estreduceform, 0));
}

bool Statistic_HotellingStat::ReadSettings(const ParametersSet& request, Settings& settings) const {
    int flag = 0;
    if (!ReadInt(request, ParamKey::tau, settings.tau) || !ReadEstimation(request, settings) ||
        !ReadInt(request, ParamKey::estreduceform, flag)) {
        return false;
    }
    settings.estReduceForm = flag != 0;
    return true;
}

std::string Statistic_HotellingStat::SettingsError(const SEM& model, int n, const Settings& settings) const {
    if (settings.tau < 1) {
        return "Горизонт прогноза tau меньше 1";
    }
    const int G = model.EndogenousCount();
    const int K = model.PredeterminedCount();
    if (K == 0) {
        return "В модели нет предопределенных переменных";
    }
    // Only the route through the structural estimates needs an identified system; fitting the
    // reduced form directly does not.
    if (!settings.estReduceForm && model.SystemIdentification() == 0) {
        return "Модель не идентифицирована";
    }
    // The fit uses n - tau observations: F(G, n - tau - K - G + 1) needs a
    // positive second degree of freedom.
    if (n >= 0 && n - settings.tau - K - G + 1 <= 0) {
        return "Объем выборки мал: нужно n - tau - K - G + 1 > 0";
    }
    return std::string();
}

double Statistic_HotellingStat::Compute(SEM& copy, int n, const Settings& settings) const {
    // The last tau rows are held out: with n = 50 and tau = 3 the fit uses 47 rows and the
    // forecast is compared with observation 50. The estimation has to precede HotellingStatistic,
    // which only reads the reduced form stored in the copy.
    const int fit = n - settings.tau;
    copy.EstimateReducedForm(settings.estReduceForm, settings.method, settings.xi1, settings.xi2, fit);
    return HotellingStatistic(copy, fit, settings.tau);
}

static CriterionRegistrar registrar(new Statistic_HotellingStat);
