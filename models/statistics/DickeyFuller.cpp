#include "models/statistics/DickeyFuller.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/TSM_Manager.h"
#include "params/ScalarParameters.h"

#include <algorithm>
#include <cmath>

namespace {

struct Located {
    int equation;
    int position;  // from 1 among the equation's parameters
};

Located Locate(const SEM& model, int parameter) {
    const int e = model.EquationOfParameter(parameter);
    const int pos = e == 0 ? 0 : model.ParameterPositionInEquation(e, parameter);
    if (e == 0 || pos == 0) {
        throw ModelError();
    }
    return {e, pos};
}

double ValueAt(const SEM& model, Located at) {
    return model.EquationParameters(at.equation, 0)[static_cast<std::size_t>(at.position - 1)];
}

}  // namespace

// --- Statistics --------------------------------------------------------------

double DickeyFullerDF1(SEM& model, int n, int parameter, int method) {
    const Located at = Locate(model, parameter);
    const double a = ValueAt(model, at);
    model.Estimate(method, 0.0, 0.0);
    const double estimate = ValueAt(model, at);
    return static_cast<double>(n) * (estimate - a);
}

double DickeyFullerT(SEM& model, int n, int parameter, int method) {
    const Located at = Locate(model, parameter);
    const int e = at.equation;
    const double a = ValueAt(model, at);
    model.Estimate(method, 0.0, 0.0);

    const int m = model.CountIncludedEndogenous(e);
    const int k = model.CountIncludedPredetermined(e);
    const int q = m - 1 + k;
    const int df = n - m + 1 - k;
    if (df <= 0) {
        throw ModelError();
    }
    const TMatrix X = model.PredeterminedSample();
    const TMatrix Xe = model.IncludedPredeterminedSample(e);
    const TMatrix y = model.DependentColumn(e);
    const TMatrix Yt = model.EndogenousRegressors(e);
    TMatrix Z(n, q);
    for (int t = 0; t < n; ++t) {
        for (int j = 0; j < q; ++j) {
            Z.At(t, j) = j < m - 1 ? Yt.At(t, j) : Xe.At(t, j - (m - 1));
        }
    }
    const std::vector<double> estimates = model.EquationParameters(e, 0);
    TMatrix d(q, 1);
    for (int j = 0; j < q; ++j) {
        d.At(j, 0) = estimates[static_cast<std::size_t>(j)];
    }
    const double w = 1.0 / df;
    const TMatrix r = y.Subtract(Z.Multiply(d));
    const TMatrix s2 = r.Transpose().Multiply(r).MultiplyScalar(w);
    const double kappa = model.KValues().at(static_cast<std::size_t>(e - 1));
    const TMatrix Zt = Z.Transpose();
    const TMatrix Xt = X.Transpose();
    const TMatrix ZZ = Zt.Multiply(Z);
    const TMatrix G = Zt.Multiply(X).Multiply(Xt.Multiply(X).Inverse()).Multiply(Xt).Multiply(Z);
    const TMatrix H = ZZ.Subtract(G);
    const TMatrix V = ZZ.Subtract(H.MultiplyScalar(kappa)).Inverse();
    const double estimate = d.At(at.position - 1, 0);
    const double variance = V.At(at.position - 1, at.position - 1) * s2.At(0, 0);
    if (!(variance > 0.0)) {
        throw ModelError();
    }
    return (estimate - a) / std::sqrt(variance);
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
