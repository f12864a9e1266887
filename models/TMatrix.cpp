/*
 * Implements dense matrix arithmetic over one flat row-major buffer. The binary operations check
 * the sizes first and then fill a new matrix, so the operands stay unchanged. Determinant and
 * Inverse share one elimination helper and run it on scratch copies, because it destroys its
 * input; Inverse then tests its finished result against the condition limit before returning it.
 * The order and width of the roundings shape the last digits, so regrouping a sum or changing a
 * type changes results.
 */
#include "models/TMatrix.h"

#include "models/ModelError.h"

#include <cmath>
#include <utility>

namespace {

// Determinant of the n x n matrix a (row-major, 80-bit), destroying a.
// Gaussian elimination with partial pivoting: the first row of largest
// absolute value in the column wins, ties keep the upper row; each pivot row
// is divided by its pivot, which goes into the running product. An exact
// zero pivot ends the search with 0; nothing else is tested.
long double EliminateDeterminant(long double* a, int n) {
    // For the rows (0, 2) and (3, 4) the rows are swapped, the pivot 3 enters the product, the
    // last diagonal element 2 makes it 6, and the one swap turns that into -6. With n = 0 no loop
    // runs and the result is 1.
    long double product = 1.0L;
    int swaps = 0;
    for (int j = 0; j + 1 < n; ++j) {
        int best = j;
        for (int r = j + 1; r < n; ++r) {
            if (std::fabs(a[r * n + j]) > std::fabs(a[best * n + j])) {
                best = r;
            }
        }
        if (best != j) {
            for (int c = 0; c < n; ++c) {
                std::swap(a[j * n + c], a[best * n + c]);
            }
            ++swaps;
        }
        long double* pivotRow = a + j * n;
        const long double pivot = pivotRow[j];
        // The pivot has the largest absolute value left in its column, so with finite elements a
        // zero here means the whole rest of the column is zero. Returning now also avoids dividing
        // by it.
        if (pivot == 0.0L) {
            return 0.0L;
        }
        for (int c = j + 1; c < n; ++c) {
            pivotRow[c] /= pivot;
        }
        product *= pivot;
        // The pivot is already in the product; a 1 in its place keeps the diagonal loop at the end
        // from counting it twice.
        pivotRow[j] = 1.0L;
        for (int r = j + 1; r < n; ++r) {
            long double* row = a + r * n;
            const long double factor = row[j];
            for (int c = j + 1; c < n; ++c) {
                row[c] = row[c] - pivotRow[c] * factor;
            }
            row[j] = 0.0L;
        }
    }
    // Only the last diagonal element still matters here, since the elimination loop stops before
    // the last column and leaves 1 in the others.
    for (int i = 0; i < n; ++i) {
        product *= a[i * n + i];
    }
    return product * static_cast<long double>(std::pow(-1.0, swaps));
}

// The largest column sum of absolute values.
double NormOne(const TMatrix& a) {
    double largest = 0.0;
    for (int j = 0; j < a.Cols(); ++j) {
        double sum = 0.0;
        for (int i = 0; i < a.Rows(); ++i) {
            sum += std::fabs(a.At(i, j));
        }
        if (!(sum <= largest)) {
            largest = sum;
        }
    }
    return largest;
}

// 1 / (|a| |inverse|) in the 1-norm; NaN when either norm is not finite.
double ReciprocalCondition(const TMatrix& a, const TMatrix& inverse) {
    const double product = NormOne(a) * NormOne(inverse);
    return std::isfinite(product) ? 1.0 / product : std::nan("");
}

}  // namespace

TMatrix::TMatrix(int rows, int cols) {
    // Checked before the casts below, which would turn a negative size into a huge unsigned one.
    if (rows < 0 || cols < 0) {
        throw ModelError();
    }
    // The factors are widened before multiplying, so 50000 x 50000 does not overflow int.
    elements_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
    rows_ = rows;
    cols_ = cols;
}

TMatrix::TMatrix(TMatrix&& other) noexcept
    : elements_(std::move(other.elements_)), rows_(other.rows_), cols_(other.cols_) {
    // The source becomes a proper 0 x 0 matrix. If it kept its old sizes, At would accept indices
    // into storage that is gone.
    other.elements_.clear();
    other.rows_ = 0;
    other.cols_ = 0;
}

TMatrix& TMatrix::operator=(TMatrix&& other) noexcept {
    // Without this test a self-move would clear the matrix's own elements.
    if (this != &other) {
        elements_ = std::move(other.elements_);
        rows_ = other.rows_;
        cols_ = other.cols_;
        other.elements_.clear();
        other.rows_ = 0;
        other.cols_ = 0;
    }
    return *this;
}

TMatrix TMatrix::Identity(int n) {
    TMatrix m(n, n);
    for (int i = 0; i < n; ++i) {
        m.elements_[m.Index(i, i)] = 1.0;
    }
    return m;
}

double& TMatrix::At(int i, int j) {
    if (i < 0 || i >= rows_ || j < 0 || j >= cols_) {
        throw ModelError();
    }
    return elements_[Index(i, j)];
}

double TMatrix::At(int i, int j) const {
    if (i < 0 || i >= rows_ || j < 0 || j >= cols_) {
        throw ModelError();
    }
    return elements_[Index(i, j)];
}

TMatrix TMatrix::SubMatrix(int r1, int r2, int c1, int c2) const {
    if (r1 > r2 || r1 < 0 || r2 >= rows_ || c1 > c2 || c1 < 0 || c2 >= cols_) {
        throw ModelError();
    }
    // Both ends are inclusive, hence the + 1: rows 1 .. 3 give three rows, and row r1 lands in row
    // 0.
    TMatrix result(r2 - r1 + 1, c2 - c1 + 1);
    for (int i = r1; i <= r2; ++i) {
        for (int j = c1; j <= c2; ++j) {
            result.elements_[result.Index(i - r1, j - c1)] = elements_[Index(i, j)];
        }
    }
    return result;
}

// Sums, differences and scalar products are formed in 80-bit precision and
// rounded once to double, as the rest of the workbench's arithmetic.
TMatrix TMatrix::Add(const TMatrix& b) const {
    if (rows_ != b.rows_ || cols_ != b.cols_) {
        throw ModelError();
    }
    TMatrix result(rows_, cols_);
    // Equal sizes mean equal layouts, so one flat index pairs the matching elements.
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        result.elements_[e] = static_cast<double>(static_cast<long double>(elements_[e]) + b.elements_[e]);
    }
    return result;
}

TMatrix TMatrix::Subtract(const TMatrix& b) const {
    if (rows_ != b.rows_ || cols_ != b.cols_) {
        throw ModelError();
    }
    TMatrix result(rows_, cols_);
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        result.elements_[e] = static_cast<double>(static_cast<long double>(elements_[e]) - b.elements_[e]);
    }
    return result;
}

TMatrix TMatrix::Multiply(const TMatrix& b) const {
    if (cols_ != b.rows_) {
        throw ModelError();
    }
    TMatrix result(rows_, b.cols_);
    const int n = b.cols_;
    const double* column = b.elements_.data();
    for (int i = 0; i < rows_; ++i) {
        const double* row = elements_.data() + Index(i, 0);
        double* out = result.elements_.data() + result.Index(i, 0);
        // Four sums at a time: each is its own chain of 80-bit steps rounded
        // to double, and independent chains overlap in the pipeline.
        int k = 0;
        // With n = 6 this loop fills columns 0 .. 3 and the loop after it columns 4 and 5. Both
        // must add the terms in the same order of j and round at the same points, or a value would
        // depend on its column's position.
        for (; k + 4 <= n; k += 4) {
            double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
            for (int j = 0; j < cols_; ++j) {
                // Being long double, this factor makes each product and addition below run in
                // 80-bit precision before the cast rounds the sum.
                const long double a = row[j];
                const double* bj = column + static_cast<std::size_t>(j) * static_cast<std::size_t>(n) + k;
                s0 = static_cast<double>(s0 + a * bj[0]);
                s1 = static_cast<double>(s1 + a * bj[1]);
                s2 = static_cast<double>(s2 + a * bj[2]);
                s3 = static_cast<double>(s3 + a * bj[3]);
            }
            out[k] = s0;
            out[k + 1] = s1;
            out[k + 2] = s2;
            out[k + 3] = s3;
        }
        for (; k < n; ++k) {
            double sum = 0.0;
            for (int j = 0; j < cols_; ++j) {
                sum = static_cast<double>(sum + static_cast<long double>(row[j]) * column[b.Index(j, k)]);
            }
            out[k] = sum;
        }
    }
    return result;
}

TMatrix TMatrix::MultiplyScalar(double c) const {
    TMatrix result(rows_, cols_);
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        result.elements_[e] = static_cast<double>(static_cast<long double>(c) * elements_[e]);
    }
    return result;
}

TMatrix TMatrix::Transpose() const {
    TMatrix result(cols_, rows_);
    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < cols_; ++j) {
            result.elements_[result.Index(j, i)] = elements_[Index(i, j)];
        }
    }
    return result;
}

long double TMatrix::Determinant() const {
    if (rows_ != cols_) {
        throw ModelError();
    }
    std::vector<long double> work(elements_.begin(), elements_.end());
    return EliminateDeterminant(work.data(), rows_);
}

TMatrix TMatrix::Inverse() const {
    // The rounded value is both tested and used as the divisor, so a determinant too small for a
    // double counts as 0 too.
    const double d = static_cast<double>(Determinant());
    if (d == 0.0) {
        throw ModelError();
    }
    const int n = rows_;
    TMatrix result(n, n);
    // The empty matrix gets this far because its determinant is 1; it must leave before n - 1
    // becomes negative.
    if (n == 0) {
        return result;
    }
    if (n == 1) {
        result.elements_[0] = 1.0 / elements_[0];
    } else {
        // Element (s, r) is the signed minor without row r and column s over d.
        const int m = n - 1;
        std::vector<long double> minor(static_cast<std::size_t>(m) * static_cast<std::size_t>(m));
        for (int s = 0; s < n; ++s) {
            for (int r = 0; r < n; ++r) {
                // The one buffer is refilled for every element, since the elimination below
                // destroys its contents.
                long double* out = minor.data();
                for (int i = 0; i < n; ++i) {
                    if (i == r) {
                        continue;
                    }
                    const double* row = elements_.data() + Index(i, 0);
                    for (int j = 0; j < n; ++j) {
                        if (j != s) {
                            *out++ = row[j];
                        }
                    }
                }
                const long double minorDeterminant = EliminateDeterminant(minor.data(), m);
                const long double sign = static_cast<long double>(std::pow(-1.0, r + s));
                // The swapped indices perform the transposition of the adjugate. For the rows (2,
                // 1) and (0, 4), d is 8; s = 0 and r = 1 leave the minor 1 with sign -1, so
                // element (0, 1) is -0.125.
                result.elements_[result.Index(s, r)] =
                    static_cast<double>(sign * minorDeterminant / static_cast<long double>(d));
            }
        }
    }
    // A nonzero determinant is not enough: diag(1, 1e-14) has norms 1 and 1e14, so its value 1e-14
    // is refused, while diag(1e-14, 1e-14) gives about 1 and passes. The negated comparison also
    // refuses NaN.
    if (!(ReciprocalCondition(*this, result) >= kMinReciprocalCondition)) {
        throw ModelError();
    }
    return result;
}
