#include "models/statistics/DickeyFuller.h"

#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/TSM_Manager.h"
#include "models/statistics/StatisticMatrices.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

double ValueAt(const SEM& model, ParameterPlace at) {
    return model.EquationParameters(at.equation, 0)[static_cast<std::size_t>(at.position - 1)];
}

// The least-squares coefficient and its variance pieces without the model's
// estimation: for a model of one equation that includes every predetermined
// variable (the time-series models), least squares is y regressed on all of
// X, and these statistics need one coefficient of it. The normal equations
// are summed in double (n terms: a relative error of about n 1e-16, far
// inside what the statistics' laws resolve) and solved in extended precision
// by Cholesky's method; the residuals are taken from the data, not from
// y'y - b'X'y, which cancels.
// False for any other model, which goes the general way.
constexpr int kDirectColumns = 8;

struct LeastSquaresCoefficient {
    double estimate = 0;
    double factor = 0;     // (X'X)^-1 at the coefficient
    double residual = 0;   // r'r
    int df = 0;
};

// X'X (lower triangle) and X'y over the rows, and the residuals' sum of
// squares: for each number of columns apart, so that the loops over the
// columns unroll; the same operations in the same order for any count.
template <int K>
void NormalSums(const TMatrix& X, const TMatrix& Y, int n, double (&sums)[kDirectColumns][kDirectColumns],
                double (&xy)[kDirectColumns]) {
    for (int t = 0; t < n; ++t) {
        const double* x = X.RowData(t);
        const double y = Y.RowData(t)[0];
        for (int j = 0; j < K; ++j) {
            xy[j] += x[j] * y;
            for (int k = 0; k <= j; ++k) {
                sums[j][k] += x[j] * x[k];
            }
        }
    }
}

template <int K>
double ResidualSquares(const TMatrix& X, const TMatrix& Y, int n, const double* coefficient) {
    double squares = 0;
    for (int t = 0; t < n; ++t) {
        const double* x = X.RowData(t);
        double r = Y.RowData(t)[0];
        for (int j = 0; j < K; ++j) {
            r -= coefficient[j] * x[j];
        }
        squares += r * r;
    }
    return squares;
}

using NormalSumsFn = void (*)(const TMatrix&, const TMatrix&, int, double (&)[kDirectColumns][kDirectColumns],
                              double (&)[kDirectColumns]);
using ResidualSquaresFn = double (*)(const TMatrix&, const TMatrix&, int, const double*);
template <int... K>
constexpr std::array<NormalSumsFn, sizeof...(K) + 1> NormalSumsTable(std::integer_sequence<int, K...>) {
    return {nullptr, &NormalSums<K + 1>...};
}
template <int... K>
constexpr std::array<ResidualSquaresFn, sizeof...(K) + 1> ResidualSquaresTable(std::integer_sequence<int, K...>) {
    return {nullptr, &ResidualSquares<K + 1>...};
}
constexpr auto kNormalSums = NormalSumsTable(std::make_integer_sequence<int, kDirectColumns>());
constexpr auto kResidualSquares = ResidualSquaresTable(std::make_integer_sequence<int, kDirectColumns>());

bool DirectLeastSquares(const SEM& model, int n, ParameterPlace at, LeastSquaresCoefficient& out) {
    const int K = model.PredeterminedCount();
    if (model.EndogenousCount() != 1 || at.equation != 1 || K < 1 || K > kDirectColumns ||
        model.CountIncludedEndogenous(1) != 1 || model.CountIncludedPredetermined(1) != K) {
        return false;
    }
    const TMatrix& X = model.X();
    const TMatrix& Y = model.Y();
    if (X.Rows() != n || X.Cols() != K || Y.Rows() != n || Y.Cols() != 1) {
        return false;
    }
    const int column = model.IncludedPredeterminedColumn(1, at.position - 1);
    if (column < 0) {
        return false;
    }
    // What the estimation refuses: n <= K leaves no degrees of freedom.
    if (n <= K) {
        throw ModelError();
    }
    double sums[kDirectColumns][kDirectColumns] = {};
    double xy[kDirectColumns] = {};
    kNormalSums[K](X, Y, n, sums, xy);
    long double A[kDirectColumns][kDirectColumns];
    long double b[kDirectColumns];
    for (int j = 0; j < K; ++j) {
        b[j] = xy[j];
        for (int k = 0; k <= j; ++k) {
            A[j][k] = sums[j][k];
        }
    }
    // A = L L', L in the lower triangle; a pivot lost to cancellation is a
    // singular matrix.
    for (int j = 0; j < K; ++j) {
        const long double diagonal = A[j][j];
        long double d = diagonal;
        for (int k = 0; k < j; ++k) {
            d -= A[j][k] * A[j][k];
        }
        if (!(d > 1e-14L * diagonal)) {
            throw ModelError();
        }
        const long double l = std::sqrt(d);
        A[j][j] = l;
        for (int i = j + 1; i < K; ++i) {
            long double s = A[i][j];
            for (int k = 0; k < j; ++k) {
                s -= A[i][k] * A[j][k];
            }
            A[i][j] = s / l;
        }
    }
    // Coefficients: L z = X'y, L' c = z.
    long double c[kDirectColumns];
    for (int i = 0; i < K; ++i) {
        long double s = b[i];
        for (int k = 0; k < i; ++k) {
            s -= A[i][k] * c[k];
        }
        c[i] = s / A[i][i];
    }
    for (int i = K - 1; i >= 0; --i) {
        long double s = c[i];
        for (int k = i + 1; k < K; ++k) {
            s -= A[k][i] * c[k];
        }
        c[i] = s / A[i][i];
    }
    // (X'X)^-1 at (column, column) = |L^-1 e_column|^2.
    long double w[kDirectColumns] = {};
    long double factor = 0;
    for (int i = column; i < K; ++i) {
        long double s = i == column ? 1.0L : 0.0L;
        for (int k = column; k < i; ++k) {
            s -= A[i][k] * w[k];
        }
        w[i] = s / A[i][i];
        factor += w[i] * w[i];
    }
    double coefficient[kDirectColumns];
    for (int j = 0; j < K; ++j) {
        coefficient[j] = static_cast<double>(c[j]);
    }
    const double squares = kResidualSquares[K](X, Y, n, coefficient);
    out.estimate = static_cast<double>(c[column]);
    out.factor = static_cast<double>(factor);
    out.residual = squares;
    out.df = n - K;
    return true;
}

}  // namespace

// --- Statistics --------------------------------------------------------------

double DickeyFullerDF1(SEM& model, int n, int parameter, int method) {
    const ParameterPlace at = LocateParameter(model, parameter);
    const double a = ValueAt(model, at);
    LeastSquaresCoefficient direct;
    if (method == 0 && DirectLeastSquares(model, n, at, direct)) {
        return static_cast<double>(n) * (direct.estimate - a);
    }
    model.Estimate(method, 0.0, 0.0);
    const double estimate = ValueAt(model, at);
    return static_cast<double>(n) * (estimate - a);
}

double DickeyFullerT(SEM& model, int n, int parameter, int method) {
    const ParameterPlace at = LocateParameter(model, parameter);
    const double a = ValueAt(model, at);
    LeastSquaresCoefficient direct;
    if (method == 0 && DirectLeastSquares(model, n, at, direct)) {
        const double variance = direct.factor * direct.residual / direct.df;
        if (!(variance > 0)) {
            throw ModelError();
        }
        return (direct.estimate - a) / std::sqrt(variance);
    }
    model.Estimate(method, 0.0, 0.0);
    const CoefficientSpread spread = KClassSpread(model, n, at);
    return (spread.estimate - a) / std::sqrt(spread.Variance(1.0 / spread.df));
}

// --- Criteria ----------------------------------------------------------------

void DickeyFullerCriterion::DeclareParameters() {
    declaredParameters.Set(NewParameterString(ParamKey::method, "M_OLS"));
    declaredParameters.Set(NewParameterInt(ParamKey::num_param, 0));
}

bool DickeyFullerCriterion::ReadSettings(const ParametersSet& request, Settings& settings) const {
    std::string method;
    if (!ReadText(request, ParamKey::method, method) || !ReadInt(request, ParamKey::num_param, settings.parameter)) {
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
