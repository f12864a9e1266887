#include "models/statistics/TStat.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/statistics/LimitingLawText.h"
#include "models/statistics/StatisticMatrices.h"
#include "params/ScalarParameters.h"

#include <cmath>

double TStatistic(SEM& model, int n, int parameter) {
    const int i = model.EquationOfParameter(parameter);
    const int o = i == 0 ? 0 : model.ParameterPositionInEquation(i, parameter);
    if (i == 0 || o == 0 || n < 1 || n > model.SampleSize()) {
        throw ModelError();
    }
    const int mi = model.CountIncludedEndogenous(i);
    const int ki = model.CountIncludedPredetermined(i);
    const int q = mi - 1 + ki;
    const int df = n - mi + 1 - ki;
    if (df <= 0) {
        throw ModelError();
    }
    const TMatrix X = model.PredeterminedSample();
    const TMatrix Xi = model.IncludedPredeterminedSample(i);
    const TMatrix y = model.DependentColumn(i);
    const TMatrix Yt = model.EndogenousRegressors(i);
    TMatrix Z(n, q);
    for (int t = 0; t < n; ++t) {
        for (int j = 0; j < q; ++j) {
            Z.At(t, j) = j < mi - 1 ? Yt.At(t, j) : Xi.At(t, j - (mi - 1));
        }
    }
    const TMatrix delta = Column(model.EquationParameters(i, 0), q);
    const TMatrix e = y.Subtract(Z.Multiply(delta));
    const double c = static_cast<double>(1.0L / df);
    const TMatrix s2 = e.Transpose().Multiply(e).MultiplyScalar(c);
    const double kappa = model.KValues().at(static_cast<std::size_t>(i - 1));
    const TMatrix Zt = Z.Transpose();
    const TMatrix Xt = X.Transpose();
    const TMatrix ZZ = Zt.Multiply(Z);
    const TMatrix Q = Zt.Multiply(X).Multiply(Xt.Multiply(X).Inverse()).Multiply(Xt).Multiply(Z);
    const TMatrix V = ZZ.Subtract(ZZ.Subtract(Q).MultiplyScalar(kappa)).Inverse();
    const double estimate = delta.At(o - 1, 0);
    const double variance = V.At(o - 1, o - 1) * s2.At(0, 0);
    if (!(variance > 0.0)) {
        throw ModelError();
    }
    model.RestoreTrueCoefficients();
    const double stored = model.EquationParameters(i, 0).at(static_cast<std::size_t>(o - 1));
    return static_cast<double>((static_cast<long double>(estimate) - stored) / std::sqrt(variance));
}

// --- Statistic of the workbench --------------------------------------------

TStat::TStat() : StatBase("t статистика") {
    for (const char* key : {"N", "n", "GSCH", "num_param", "Method", "Gyp"}) {
        AddKey(key);
    }
    rightTailed_ = false;
}

double TStat::Compute(SEM& model, int n, int, int parameter, int) const { return TStatistic(model, n, parameter); }

std::string TStat::LimitingLaw(const SEM& model, int equation) const {
    return StudentLawText(model.SampleSize() - model.CountIncludedPredetermined(equation) -
                          model.CountIncludedEndogenous(equation));
}

// --- Criterion -------------------------------------------------------------

Statistic_TStat::Statistic_TStat() : SemStatisticCriterion("t статистика") { Statistic_TStat::DeclareParameters(); }

void Statistic_TStat::DeclareParameters() {
    declaredParameters.Set(NewParameterString("method", "M_2SLS"));
    declaredParameters.Set(NewParameterDouble("xi1", 0.0));
    declaredParameters.Set(NewParameterDouble("xi2", 0.0));
    declaredParameters.Set(NewParameterInt("num_param", 0));
}

bool Statistic_TStat::ReadSettings(const ParametersSet& request, Settings& settings) const {
    return ReadMethod(request, settings.method) && ReadDouble(request, "xi1", settings.xi1) &&
           ReadDouble(request, "xi2", settings.xi2) && ReadInt(request, "num_param", settings.parameter);
}

std::string Statistic_TStat::SettingsError(const SEM& model, int n, const Settings& settings) const {
    std::string problem = ParameterOutOfRange(model, settings.parameter);
    if (!problem.empty()) {
        return problem;
    }
    if (model.SystemIdentification() == 0) {
        return "Модель не идентифицирована";
    }
    const int i = model.EquationOfParameter(settings.parameter);
    const int q = model.CountIncludedEndogenous(i) - 1 + model.CountIncludedPredetermined(i);
    if (n >= 0 && (n <= q || n <= model.PredeterminedCount())) {
        return "Объем выборки мал: нужно n > K и n > q";
    }
    return std::string();
}

double Statistic_TStat::Compute(SEM& copy, int n, const Settings& settings) const {
    copy.Estimate(settings.method, settings.xi1, settings.xi2);
    return TStatistic(copy, n, settings.parameter);
}

static CriterionRegistrar registrar(new Statistic_TStat);
