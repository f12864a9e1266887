// The reduced form of a model, y_t = Pi x_t + v_t, by least squares or from
// structural estimates, and point and interval forecasts from it.
//
// The intervals scale the residual variance of each equation by an F-law
// factor, G = (1 + x'(X'X)^-1 x) q nEnd (n - K) / (n - K - nEnd + 1). It is
// exact for one step ahead without lagged variables; for h > 1 with lags the
// lagged columns hold forecasts, and the error they carry forward is left
// out, so those intervals are too narrow.

#include "models/ModelError.h"
#include "models/ModelStateGuard.h"
#include "models/SEM.h"

#include <cmath>
#include <utility>

TMatrix SEM::OlsReducedForm() const {
    if (X_.Rows() == 0 || Y_.Rows() == 0) {
        return TMatrix();
    }
    const TMatrix Xt = X_.Transpose();
    return Y_.Transpose().Multiply(X_).Multiply(Xt.Multiply(X_).Inverse());
}

void SEM::EstimateReducedForm(bool byOls, int method, double xi1, double xi2, int nFit) {
    const int K = PredeterminedCount();
    if (nFit < 1 || nFit > n_ || Y_.Rows() != n_ || Y_.Cols() != nEnd_ ||
        (K > 0 && (X_.Rows() != n_ || X_.Cols() != K))) {
        throw ModelError();
    }
    if (!byOls && (method < 0 || method > 5)) {
        throw ModelError();
    }
    // X, Y, n and the coefficients come back however this ends.
    ModelStateGuard keep(*this);
    if (nFit < n_) {
        if (K > 0) {
            X_ = X_.SubMatrix(0, nFit - 1, 0, K - 1);
        }
        Y_ = Y_.SubMatrix(0, nFit - 1, 0, nEnd_ - 1);
        n_ = nFit;
    }
    TMatrix pi;
    if (byOls) {
        pi = OlsReducedForm();
    } else {
        Estimate(method, xi1, xi2);
        pi = B_.Inverse().Multiply(Gamma_);
    }
    Pi_ = std::move(pi);
}

void SEM::RestoreSample(const TMatrix& y, const TMatrix& x) {
    Y_ = y;
    X_ = x;
    n_ = y.Rows();
}

void SEM::CheckForecastInput(const TMatrix& F) const {
    const int K = PredeterminedCount();
    // Without predetermined variables there is no reduced form to forecast
    // from, and F must reach every column the forecast fills.
    if (K == 0 || n_ < 1 || F.Cols() < K) {
        throw ModelError();
    }
}

TMatrix SEM::ForecastRows(TMatrix& F, int origin) const {
    const int h = F.Rows();
    const int K = PredeterminedCount();
    if (Pi_.Rows() != nEnd_ || Pi_.Cols() != K || origin < 0 || origin > Y_.Rows() || F.Cols() < K) {
        throw ModelError();
    }
    const std::vector<LagSlot> lags = LagSlots();
    TMatrix forecast(h, nEnd_);
    for (int r = 1; r <= h; ++r) {
        const long long t = static_cast<long long>(origin) + r;
        for (const LagSlot& slot : lags) {
            const long long source = t - slot.lag;
            double value = 0.0;
            if (source > origin) {
                value = forecast.At(static_cast<int>(source - origin - 1), slot.endogenous);
            } else if (source >= 1) {
                value = Y_.At(static_cast<int>(source - 1), slot.endogenous);
            }
            F.At(r - 1, slot.column) = value;
        }
        // Pi x_t, each sum as TMatrix::Multiply rounds it.
        for (int i = 0; i < nEnd_; ++i) {
            double sum = 0.0;
            for (int j = 0; j < K; ++j) {
                sum = static_cast<double>(sum + static_cast<long double>(Pi_.At(i, j)) * F.At(r - 1, j));
            }
            forecast.At(r - 1, i) = sum;
        }
    }
    return forecast;
}

TMatrix SEM::PointForecast(const TMatrix& F, bool byOls, int method, double xi1, double xi2) {
    CheckForecastInput(F);
    // Restores X, Y, n, B and Gamma itself, on failure too.
    EstimateReducedForm(byOls, method, xi1, xi2, n_);
    TMatrix filled = F;
    return ForecastRows(filled, n_);
}

TMatrix SEM::IntervalForecast(const TMatrix& F, double q, bool byOls, int method, double xi1, double xi2) {
    CheckForecastInput(F);
    const int K = PredeterminedCount();
    const int dfResidual = n_ - K;
    const int dfLaw = n_ - K - nEnd_ + 1;
    if (!(q >= 0.0) || dfResidual <= 0 || dfLaw <= 0) {
        throw ModelError();
    }
    EstimateReducedForm(byOls, method, xi1, xi2, n_);
    TMatrix filled = F;
    const TMatrix point = ForecastRows(filled, n_);

    const TMatrix Xt = X_.Transpose();
    const TMatrix XtXInverse = Xt.Multiply(X_).Inverse();
    const TMatrix V = Y_.Subtract(X_.Multiply(Pi_.Transpose()));
    const TMatrix S = V.Transpose().Multiply(V).MultiplyScalar(1.0 / dfResidual);
    TMatrix bounds(point.Rows(), 2 * nEnd_);
    for (int r = 0; r < point.Rows(); ++r) {
        const TMatrix x = filled.SubMatrix(r, r, 0, K - 1);
        const double c = x.Multiply(XtXInverse).Multiply(x.Transpose()).At(0, 0);
        const long double G = (static_cast<long double>(c) + 1.0L) * q * nEnd_ * dfResidual / dfLaw;
        for (int i = 0; i < nEnd_; ++i) {
            const double half = static_cast<double>(std::sqrt(S.At(i, i) * G));
            bounds.At(r, 2 * i) = point.At(r, i) - half;
            bounds.At(r, 2 * i + 1) = point.At(r, i) + half;
        }
    }
    return bounds;
}
