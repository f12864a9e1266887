/*
 * Supplies the matrix steps shared by the equation statistics: regressions on a set of columns, an
 * equation's endogenous part, and the pieces of a coefficient's variance. Parameter numbers are
 * first turned into an equation and a position, which KClassSpread then uses to pick one estimate
 * and one diagonal element.
 */
#include "models/statistics/StatisticMatrices.h"

#include "models/ModelError.h"
#include "models/SEM.h"

double ResidualSumOfSquares(const TMatrix& r, const TMatrix& A) {
    const TMatrix rt = r.Transpose();
    const TMatrix At = A.Transpose();
    const double total = rt.Multiply(r).At(0, 0);
    const double explained = rt.Multiply(A).Multiply(At.Multiply(A).Inverse()).Multiply(At).Multiply(r).At(0, 0);
    return total - explained;
}

TMatrix Projection(const TMatrix& V, const TMatrix& A) {
    const TMatrix At = A.Transpose();
    return A.Multiply(At.Multiply(A).Inverse().Multiply(At.Multiply(V)));
}

// The checked access throws std::out_of_range when values holds fewer than count entries.
TMatrix Column(const std::vector<double>& values, int count) {
    TMatrix column(count, 1);
    for (int j = 0; j < count; ++j) {
        column.At(j, 0) = values.at(static_cast<std::size_t>(j));
    }
    return column;
}

TMatrix EndogenousPart(const SEM& model, int equation) {
    const TMatrix y = model.DependentColumn(equation);
    const TMatrix regressors = model.EndogenousRegressors(equation);
    // An equation without other endogenous variables has no beta to multiply, so its endogenous
    // part is y itself.
    if (regressors.Cols() == 0) {
        return y;
    }
    const TMatrix beta = Column(model.EquationParameters(equation, 1), regressors.Cols());
    return y.Subtract(regressors.Multiply(beta));
}

ParameterPlace LocateParameter(const SEM& model, int parameter) {
    const int equation = model.EquationOfParameter(parameter);
    // The position is looked up only for a parameter that belongs to an equation; 0 from either
    // lookup means it was not found.
    const int position = equation == 0 ? 0 : model.ParameterPositionInEquation(equation, parameter);
    if (equation == 0 || position == 0) {
        throw ModelError();
    }
    return {equation, position};
}

double CoefficientSpread::Variance(double reciprocal) const {
    const double variance = factor * residualSquares.MultiplyScalar(reciprocal).At(0, 0);
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(variance > 0.0)) {
        throw ModelError();
    }
    return variance;
}

CoefficientSpread KClassSpread(const SEM& model, int n, ParameterPlace place) {
    const int i = place.equation;
    const int mi = model.CountIncludedEndogenous(i);
    const int ki = model.CountIncludedPredetermined(i);
    const int q = mi - 1 + ki;
    // This is n - q: with mi = 3, ki = 2 and n = 20, q is 4 and df is 16.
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
            // Columns 0 .. mi - 2 come from Yt and the rest from Xi. With mi = 3 and ki = 2,
            // column 2 of Z is column 0 of Xi. The coefficients in delta must follow the same
            // order.
            Z.At(t, j) = j < mi - 1 ? Yt.At(t, j) : Xi.At(t, j - (mi - 1));
        }
    }
    const TMatrix delta = Column(model.EquationParameters(i, 0), q);
    const TMatrix e = y.Subtract(Z.Multiply(delta));
    const double kappa = model.KValues().at(static_cast<std::size_t>(i - 1));
    const TMatrix Zt = Z.Transpose();
    const TMatrix Xt = X.Transpose();
    const TMatrix ZZ = Zt.Multiply(Z);
    const TMatrix Q = Zt.Multiply(X).Multiply(Xt.Multiply(X).Inverse()).Multiply(Xt).Multiply(Z);
    // Kappa moves the inverted matrix between two cases: 0 leaves Z'Z, as in least squares, and 1
    // leaves Q, the moments of Z projected on X, as in 2SLS.
    const TMatrix V = ZZ.Subtract(ZZ.Subtract(Q).MultiplyScalar(kappa)).Inverse();
    const int o = place.position - 1;
    return {delta.At(o, 0), V.At(o, o), e.Transpose().Multiply(e), df};
}
