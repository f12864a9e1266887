#include "models/statistics/StatisticMatrices.h"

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
    if (regressors.Cols() == 0) {
        return y;
    }
    const TMatrix beta = Column(model.EquationParameters(equation, 1), regressors.Cols());
    return y.Subtract(regressors.Multiply(beta));
}
