/*
 * Supplies the arrays and the linear algebra a score correction needs. The caller first fills the
 * derivatives, then builds an m x m matrix in the inverse field and inverts it in place, and
 * writes the score before it asks for the quadratic form. Matrices lie row by row in flat vectors.
 */
#include "criteria/gof/ChiSquareCorrection.h"

#include <cmath>
#include <utility>

#include "distributions/Distribution.h"

// An interval's derivative is the difference of the CDF derivatives at its two ends. The CDF is
// constant at both infinities, so the first interval starts from 0 and the last gets minus the
// last value; a row therefore sums to zero. Derivatives 0.2 and 0.5 at two boundaries give 0.2,
// 0.3 and -0.5.
void FillProbabilityDerivatives(const Distribution& law, const std::vector<double>& t, ChiSquareCorrectionData& data) {
    data.K = static_cast<int>(t.size()) + 1;
    data.index.clear();
    for (int a = 0; a < law.GetParameterCount(); ++a)
        if (law.GetEstimated(a)) data.index.push_back(a);
    data.m = static_cast<int>(data.index.size());
    const int K = data.K;
    data.derivatives.assign(static_cast<std::size_t>(data.m) * K, 0.0);
    data.score.assign(data.m, 0.0);
    for (int r = 0; r < data.m; ++r) {
        double previous = 0;
        for (int i = 0; i < K - 1; ++i) {
            const double d = law.CdfDerivative(data.index[r], t[i]);
            data.derivatives[r * K + i] = d - previous;
            previous = d;
        }
        data.derivatives[r * K + K - 1] = -previous;
    }
}

// Gauss-Jordan elimination with row pivoting; the row steps that turn a into the identity turn inv
// into the inverse.
bool InvertSmallMatrix(std::vector<double>& a, int m) {
    double scale = 0;
    for (double v : a) scale = std::fmax(scale, std::fabs(v));
    if (!(scale > 0) || !std::isfinite(scale)) return false;
    std::vector<double> inv(static_cast<std::size_t>(m) * m, 0.0);
    for (int i = 0; i < m; ++i) inv[i * m + i] = 1;
    for (int c = 0; c < m; ++c) {
        int pivot = c;
        for (int r = c + 1; r < m; ++r)
            if (std::fabs(a[r * m + c]) > std::fabs(a[pivot * m + c])) pivot = r;
        // The threshold is relative, so multiplying the whole matrix by a constant does not change
        // the verdict.
        if (std::fabs(a[pivot * m + c]) <= 1e-12 * scale) return false;
        if (pivot != c) {
            for (int j = 0; j < m; ++j) {
                std::swap(a[c * m + j], a[pivot * m + j]);
                std::swap(inv[c * m + j], inv[pivot * m + j]);
            }
        }
        const double d = a[c * m + c];
        for (int j = 0; j < m; ++j) {
            a[c * m + j] /= d;
            inv[c * m + j] /= d;
        }
        for (int r = 0; r < m; ++r) {
            if (r == c) continue;
            const double f = a[r * m + c];
            if (f == 0) continue;
            for (int j = 0; j < m; ++j) {
                a[r * m + j] -= f * a[c * m + j];
                inv[r * m + j] -= f * inv[c * m + j];
            }
        }
    }
    a.swap(inv);
    return true;
}

double QuadraticForm(const ChiSquareCorrectionData& data) {
    double q = 0;
    for (int r = 0; r < data.m; ++r)
        for (int s = 0; s < data.m; ++s) q += data.score[r] * data.inverse[r * data.m + s] * data.score[s];
    return q;
}
