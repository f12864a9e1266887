// k-class estimation of a model, equation by equation, and the column
// selections of the data that the estimator and the model statistics share.
//
// lambda of LIML and its relatives: the eigenvalues of the small nonsymmetric
// matrix W_i W^-1 by ALGLIB's rmatrixevd (balancing, Hessenberg form and the
// shifted QR algorithm), to a few units of rounding relative to the largest
// eigenvalue. The matrix is similar to a symmetric one, so its eigenvalues
// are real up to that rounding.
//
// Products are formed left to right through TMatrix, whose rounding is
// pinned; (X'X)^-1 is formed once per estimation and every projection on all
// predetermined variables reuses it.

#include "core/TextUtils.h"
#include "models/ModelError.h"
#include "models/SEM.h"

#include <linalg.h>

#include <utility>
#include <vector>

namespace {

// A'B, the same values as A.Transpose().Multiply(B) without the copy: each
// sum runs over the rows in order, every step in 80-bit precision rounded to
// double.
TMatrix Cross(const TMatrix& a, const TMatrix& b) {
    if (a.Rows() != b.Rows()) {
        throw ModelError();
    }
    TMatrix result(a.Cols(), b.Cols());
    for (int r = 0; r < a.Cols(); ++r) {
        double* out = result.RowData(r);
        for (int t = 0; t < a.Rows(); ++t) {
            const long double factor = a.RowData(t)[r];
            const double* row = b.RowData(t);
            for (int c = 0; c < b.Cols(); ++c) {
                out[c] = static_cast<double>(out[c] + factor * row[c]);
            }
        }
    }
    return result;
}

// The first rows rows of the listed columns of source, in the list's order.
TMatrix SelectColumns(const TMatrix& source, int rows, const std::vector<int>& columns) {
    TMatrix result(rows, static_cast<int>(columns.size()));
    for (int c = 0; c < result.Cols(); ++c) {
        for (int t = 0; t < rows; ++t) {
            result.At(t, c) = source.At(t, columns[c]);
        }
    }
    return result;
}

// ((A'X)(X'X)^-1) X', which times B gives A'B projected on the columns of X;
// xt is X' and inverse (X'X)^-1.
TMatrix Projector(const TMatrix& a, const TMatrix& x, const TMatrix& xt, const TMatrix& inverse) {
    return Cross(a, x).Multiply(inverse).Multiply(xt);
}

// The smallest real part of the eigenvalues of the m x m matrix a, scanned in
// the order ALGLIB returns them.
double SmallestEigenvalue(const TMatrix& a) {
    const int m = a.Rows();
    try {
        alglib::real_2d_array matrix;
        matrix.setlength(m, m);
        for (int r = 0; r < m; ++r) {
            for (int c = 0; c < m; ++c) {
                matrix[r][c] = a.At(r, c);
            }
        }
        alglib::real_1d_array wr;
        alglib::real_1d_array wi;
        alglib::real_2d_array vl;
        alglib::real_2d_array vr;
        if (!alglib::rmatrixevd(matrix, m, 0, wr, wi, vl, vr)) {
            throw ModelError();
        }
        double smallest = wr[0];
        for (int r = 1; r < m; ++r) {
            if (wr[r] < smallest) {
                smallest = wr[r];
            }
        }
        return smallest;
    } catch (const alglib::ap_error&) {
        // Raised for a matrix that is not finite.
        throw ModelError();
    }
}

}  // namespace

// --- Column selections -------------------------------------------------------

TMatrix SEM::IncludedEndogenousSample(int equation) const {
    CheckEquation(equation);
    TMatrix result(n_, CountIncludedEndogenous(equation));
    int column = 0;
    for (int p = 0; p < VariableCount(); ++p) {
        const Variable& v = *variables_[p];
        if (included_[equation - 1][p] && v.kind_ == Variable::kEndogenous) {
            for (int t = 0; t < n_; ++t) {
                result.At(t, column) = Y_.At(t, v.number_ - 1);
            }
            ++column;
        }
    }
    return result;
}

TMatrix SEM::EndogenousRegressors(int equation) const {
    CheckEquation(equation);
    std::vector<int> columns;
    for (int p = 0; p < VariableCount(); ++p) {
        const Variable& v = *variables_[p];
        if (included_[equation - 1][p] && v.kind_ == Variable::kEndogenous && v.number_ != equation) {
            columns.push_back(v.number_ - 1);
        }
    }
    TMatrix result(n_, static_cast<int>(columns.size()));
    for (int c = 0; c < result.Cols(); ++c) {
        for (int t = 0; t < n_; ++t) {
            result.At(t, c) = -Y_.At(t, columns[c]);
        }
    }
    return result;
}

TMatrix SEM::DependentColumn(int equation) const {
    CheckEquation(equation);
    TMatrix result(n_, 1);
    if (included_[equation - 1][VariablePosition(Variable::kEndogenous, equation) - 1]) {
        for (int t = 0; t < n_; ++t) {
            result.At(t, 0) = Y_.At(t, equation - 1);
        }
    }
    return result;
}

TMatrix SEM::IncludedPredeterminedSample(int equation) const {
    CheckEquation(equation);
    std::vector<int> columns;
    for (const int kind : {Variable::kExogenous, Variable::kLagged}) {
        for (int p = 0; p < VariableCount(); ++p) {
            const Variable& v = *variables_[p];
            if (included_[equation - 1][p] && v.kind_ == kind) {
                columns.push_back(kind == Variable::kExogenous ? v.number_ - 1 : nExo_ + v.number_ - 1);
            }
        }
    }
    return SelectColumns(X_, n_, columns);
}

int SEM::IncludedPredeterminedColumn(int equation, int k) const {
    CheckEquation(equation);
    for (const int kind : {Variable::kExogenous, Variable::kLagged}) {
        for (int p = 0; p < VariableCount(); ++p) {
            const Variable& v = *variables_[p];
            if (included_[equation - 1][p] && v.kind_ == kind && k-- == 0) {
                return kind == Variable::kExogenous ? v.number_ - 1 : nExo_ + v.number_ - 1;
            }
        }
    }
    return -1;
}

TMatrix SEM::ExcludedPredeterminedSample(int equation) const {
    CheckEquation(equation);
    std::vector<int> columns;
    for (int p = 0; p < VariableCount(); ++p) {
        const Variable& v = *variables_[p];
        if (!included_[equation - 1][p] && v.kind_ == Variable::kExogenous) {
            columns.push_back(v.number_ - 1);
        } else if (!included_[equation - 1][p] && v.kind_ == Variable::kLagged) {
            columns.push_back(nExo_ + v.number_ - 1);
        }
    }
    return SelectColumns(X_, n_, columns);
}

// --- Estimation --------------------------------------------------------------

void SEM::KClassEstimate(double a, double b, bool scaled) {
    // B and Gamma may change from here on, also when a later step fails.
    Touch();
    if (SystemIdentification() == 0) {
        throw ModelError();
    }
    const int n = n_;
    const int K = PredeterminedCount();
    if (Y_.Rows() != n || Y_.Cols() != nEnd_ || (K > 0 && (X_.Rows() != n || X_.Cols() != K))) {
        throw ModelError();
    }
    // The divisors of the scaled methods must be positive, and with n <= K
    // X'X is singular or fits the data exactly; no result would be an
    // estimate. This also refuses a model without data.
    if (n <= K) {
        throw ModelError();
    }
    for (int i = 1; i <= nEnd_; ++i) {
        if (n <= CountIncludedPredetermined(i) + CountIncludedEndogenous(i) - 1) {
            throw ModelError();
        }
    }
    // kappa_i = c1 lambda_i + c0.
    auto factors = [&](int i) {
        if (!scaled) {
            return std::pair<double, double>(a, b);
        }
        const int df = n - CountIncludedPredetermined(i) - CountIncludedEndogenous(i) + 1;
        const double c1 = static_cast<double>(1.0L - static_cast<long double>(a) / df);
        const double c0 = static_cast<double>(static_cast<long double>(b) / (n - K));
        return std::pair<double, double>(c1, c0);
    };
    if (K == 0) {
        // Identified without predetermined variables, every equation holds
        // only its own variable: nothing to estimate, and W_i = W, so
        // lambda_i = 1.
        k_.clear();
        for (int i = 1; i <= nEnd_; ++i) {
            const auto [c1, c0] = factors(i);
            k_.push_back(static_cast<double>(static_cast<long double>(c1) + c0));
        }
        return;
    }
    const TMatrix& X = X_;
    const TMatrix Xt = X.Transpose();
    const TMatrix XtXInverse = Cross(X, X).Inverse();

    k_.clear();
    std::vector<double> stacked;
    for (int i = 1; i <= nEnd_; ++i) {
        const TMatrix Xi = IncludedPredeterminedSample(i);
        const auto [c1, c0] = factors(i);
        double kappa = c0;
        if (c1 != 0.0) {
            const TMatrix Yi = IncludedEndogenousSample(i);
            const TMatrix YiYi = Cross(Yi, Yi);
            const TMatrix Xit = Xi.Transpose();
            const TMatrix Wi = YiYi.Subtract(Projector(Yi, Xi, Xit, Xit.Multiply(Xi).Inverse()).Multiply(Yi));
            const TMatrix W = YiYi.Subtract(Projector(Yi, X, Xt, XtXInverse).Multiply(Yi));
            const double lambda = SmallestEigenvalue(Wi.Multiply(W.Inverse()));
            kappa = static_cast<double>(static_cast<long double>(c1) * lambda + c0);
        }
        k_.push_back(kappa);

        const TMatrix yi = DependentColumn(i);
        const TMatrix regressors = EndogenousRegressors(i);
        TMatrix Zi(n, regressors.Cols() + Xi.Cols());
        for (int t = 0; t < n; ++t) {
            double* row = Zi.RowData(t);
            for (int c = 0; c < regressors.Cols(); ++c) {
                row[c] = regressors.At(t, c);
            }
            for (int c = 0; c < Xi.Cols(); ++c) {
                row[regressors.Cols() + c] = Xi.At(t, c);
            }
        }
        TMatrix lhs = Cross(Zi, Zi);
        TMatrix rhs = Cross(Zi, yi);
        // With kappa 0 the projections are multiplied by 0 and subtracted:
        // least squares skips them and gets the same values.
        if (kappa != 0.0) {
            const TMatrix projector = Projector(Zi, X, Xt, XtXInverse);
            lhs = lhs.Subtract(lhs.Subtract(projector.Multiply(Zi)).MultiplyScalar(kappa));
            rhs = rhs.Subtract(rhs.Subtract(projector.Multiply(yi)).MultiplyScalar(kappa));
        }
        const TMatrix delta = lhs.Inverse().Multiply(rhs);
        for (int r = 0; r < delta.Rows(); ++r) {
            stacked.push_back(delta.At(r, 0));
        }
    }
    SetParameters(stacked);
}

void SEM::Estimate(int method, double xi1, double xi2) {
    switch (method) {
    case 0:
        KClassEstimate(0.0, 0.0, false);
        break;
    case 1:
        KClassEstimate(0.0, 1.0, false);
        break;
    case 2:
        KClassEstimate(1.0, 0.0, false);
        break;
    case 3:
        // kappa = lambda + xi2 / (n - K). Fuller's estimator with constant
        // alpha, lambda - alpha / (n - K), is xi2 = -alpha.
        KClassEstimate(0.0, xi2, true);
        break;
    case 4:
        KClassEstimate(1.0, 0.0, true);
        break;
    case 5:
        KClassEstimate(xi1, xi2, true);
        break;
    default:
        break;
    }
}

std::string SEM::MethodName(int method, double xi1, double xi2) {
    switch (method) {
    case 0:
        return "OLS";
    case 1:
        return "2SLS";
    case 2:
        return "LIML";
    case 3:
        return "FULLER(" + ToString(xi2) + ")";
    case 4:
        return "SDUNB";
    case 5:
        return "GKE(" + ToString(xi1) + "," + ToString(xi2) + ")";
    default:
        return std::string();
    }
}

void SEM::SaveTrueCoefficients() {
    B0_ = B_;
    Gamma0_ = Gamma_;
}

void SEM::RestoreTrueCoefficients() {
    // Nothing saved yet: nothing to put back.
    if (B0_.Rows() != B_.Rows() || Gamma0_.Rows() != Gamma_.Rows() || Gamma0_.Cols() != Gamma_.Cols()) {
        throw ModelError();
    }
    B_ = B0_;
    Gamma_ = Gamma0_;
    Touch();
}
