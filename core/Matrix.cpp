/*
 * Implements vectors and matrices that own their storage, and Gaussian elimination for the inverse
 * and the determinant. A matrix is a table of separately allocated row vectors, so m[i][j] passes
 * two bounds checks, and a bad index leads to a per-thread scratch object instead of memory
 * outside the array. Inverse and Determinant copy their input into a flat Work array and then
 * share PivotRow and EliminateBelow, one column at a time from the left. Inverse writes its result
 * back only after all columns have given a nonzero pivot.
 */
#include "core/Matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

void Report(const char* line) { std::fputs(line, stderr); }

// What a bad index yields: reset to 0 on every bad access, so a caller that
// reads it sees 0 and one that writes to it changes nothing that matters.
long double& ScratchElement() {
    // One per thread, so bad accesses on two threads do not write to the same element.
    thread_local long double scratch;
    scratch = 0.0L;
    return scratch;
}

// Dense row-major work copy, free of the reporting accessors.
class Work {
public:
    // The cast comes before the product, so the size is computed in size_t and not in int.
    Work(int rows, int cols) : cols_(cols), a_(static_cast<std::size_t>(rows) * cols, 0.0L) {}
    long double& operator()(int i, int j) { return a_[static_cast<std::size_t>(i) * cols_ + j]; }
    // Columns left of `from` stay unswapped, because elimination never reads those entries of the
    // two rows again.
    void SwapRows(int i, int k, int from) {
        for (int m = from; m < cols_; ++m) {
            std::swap((*this)(i, m), (*this)(k, m));
        }
    }

private:
    int cols_;
    std::vector<long double> a_;
};

// Row index of the pivot of column j among rows j..n-1: the first of the
// largest absolute values.
int PivotRow(Work& w, int j, int n) {
    int c = j;
    long double best = std::fabs(w(j, j));
    for (int k = j + 1; k < n; ++k) {
        // Strictly greater, so the first of equal candidates wins: with 3 and -3 row j stays and
        // no swap follows.
        if (std::fabs(w(k, j)) > best) {
            best = std::fabs(w(k, j));
            c = k;
        }
    }
    return c;
}

// Divides row j right of column j by the pivot and subtracts the multiples
// of it that clear column j from the rows j+1 .. n-1, over columns up to
// `width`.
void EliminateBelow(Work& w, int j, int n, int width, long double pivot) {
    // Starts right of column j, so the pivot and the entries below it keep their old values,
    // although they now stand for 1 and 0. The loop below still needs them as factors; later steps
    // must not read them as results.
    for (int m = j + 1; m < width; ++m) {
        w(j, m) /= pivot;
    }
    for (int l = j + 1; l < n; ++l) {
        const long double f = w(l, j);
        for (int m = j + 1; m < width; ++m) {
            w(l, m) -= f * w(j, m);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- Vector

Vector::Vector(int n) : data_(nullptr), size_(std::max(n, 0)) {
    data_ = new long double[size_]();
}

// The length comes from other.size_ because data_ is declared before size_ and is therefore
// initialized first.
Vector::Vector(const Vector& other) : data_(new long double[other.size_]), size_(other.size_) {
    std::copy(other.data_, other.data_ + size_, data_);
}

Vector& Vector::operator=(const Vector& other) {
    if (this == &other) {
        return *this;
    }
    if (size_ != other.size_) {
        // Allocated before the old array is freed, so a failed allocation leaves this vector
        // unchanged.
        long double* fresh = new long double[other.size_];
        delete[] data_;
        data_ = fresh;
        size_ = other.size_;
    }
    std::copy(other.data_, other.data_ + size_, data_);
    return *this;
}

Vector::~Vector() { delete[] data_; }

long double& Vector::operator[](int i) {
    if (i < 0 || i >= size_) {
        Report("Vector: out of bound\n");
        return ScratchElement();
    }
    return data_[i];
}

const long double& Vector::operator[](int i) const {
    if (i < 0 || i >= size_) {
        Report("Vector: out of bound\n");
        return ScratchElement();
    }
    return data_[i];
}

long double Vector::Dot(const Vector& w) const {
    if (w.size_ != size_) {
        Report("Vector: incompatible operand's dimension\n");
    }
    long double sum = 0.0L;
    // Only w goes through the checked access: a shorter w adds 0 and a report for each missing
    // index, and the surplus of a longer one is ignored.
    for (int i = 0; i < size_; ++i) {
        sum += w[i] * data_[i];
    }
    return sum;
}

Vector Vector::TimesMatrix(const Matrix& m) const {
    if (m.Rows() != size_) {
        Report("Vector: incompatible operand's dimensions\n");
    }
    Vector r(m.Cols());
    for (int i = 0; i < m.Cols(); ++i) {
        long double sum = 0.0L;
        // Runs over this vector's size whatever m's shape: a missing row of m contributes 0 with
        // further reports, and surplus rows are not read.
        for (int j = 0; j < size_; ++j) {
            sum += m[j][i] * data_[j];
        }
        r.data_[i] = sum;
    }
    return r;
}

// ---------------------------------------------------------------- Matrix

Matrix::Matrix(int rows, int cols, long double d) : rows_(0), cols_(0), table_(nullptr) {
    Allocate(rows, cols);
    for (int i = 0; i < std::min(rows_, cols_); ++i) {
        (*table_[i])[i] = d;
    }
}

Matrix::Matrix(const Matrix& other) : rows_(0), cols_(0), table_(nullptr) {
    Allocate(other.rows_, other.cols_);
    for (int i = 0; i < rows_; ++i) {
        *table_[i] = *other.table_[i];
    }
}

Matrix& Matrix::operator=(const Matrix& other) {
    if (this != &other) {
        // The copy is complete before anything changes here, so a failed allocation leaves this
        // matrix as it was. After the swaps the destructor of `copy` frees the old rows.
        Matrix copy(other);
        std::swap(rows_, copy.rows_);
        std::swap(cols_, copy.cols_);
        std::swap(table_, copy.table_);
    }
    return *this;
}

Matrix::~Matrix() { Release(); }

// Overwrites table_ without freeing it, so it is called only from constructors, where there is
// nothing to free yet.
void Matrix::Allocate(int rows, int cols) {
    rows_ = std::max(rows, 0);
    cols_ = std::max(cols, 0);
    table_ = new Vector*[rows_];
    for (int i = 0; i < rows_; ++i) {
        table_[i] = new Vector(cols_);
    }
}

void Matrix::Release() {
    for (int i = 0; i < rows_; ++i) {
        delete table_[i];
    }
    delete[] table_;
    table_ = nullptr;
    rows_ = 0;
}

Vector& Matrix::operator[](int i) {
    if (i < 0 || i >= rows_) {
        Report("Matrix: out of bound\n");
        // Empty, so every access through it reports and stays in bounds.
        thread_local Vector scratch(0);
        // A caller may have assigned a longer vector to the scratch row through the returned
        // reference, so it is emptied again on each bad access.
        scratch = Vector(0);
        return scratch;
    }
    return *table_[i];
}

const Vector& Matrix::operator[](int i) const {
    // Shares the bounds check and the scratch row of the non-const operator; the result is const
    // again.
    return const_cast<Matrix&>(*this)[i];
}

Vector Matrix::Column(int j) const {
    Vector c(rows_);
    for (int i = 0; i < rows_; ++i) {
        c[i] = (*this)[i][j];
    }
    return c;
}

// ---------------------------------------------------------------- algorithms

Matrix Inverse(Matrix& a) {
    const int n = a.Rows();
    Matrix r(n, n, 0.0L);
    if (a.Cols() != n) {
        Report("Matrix: inverse of non-square matrix\n");
        return r;
    }
    const int width = 2 * n;
    Work w(n, width);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            w(i, j) = a[i][j];
        }
        // The right half starts as the identity. The row operations that reduce the left half to
        // the identity turn it into the inverse.
        w(i, n + i) = 1.0L;
    }
    // For {{0, 2}, {4, 0}} column 0 takes pivot 4 from row 1 and swaps, column 1 has pivot 2, and
    // the right half ends as {{0, 0.25}, {0.5, 0}}.
    for (int j = 0; j < n; ++j) {
        const int c = PivotRow(w, j, n);
        const long double pivot = w(c, j);
        if (pivot == 0.0L) {
            // Only w has been changed so far, so a is intact and r still holds zeros.
            return r;
        }
        if (c != j) {
            w.SwapRows(j, c, j);
        }
        EliminateBelow(w, j, n, width, pivot);
    }
    // Back substitution; the diagonal is implicitly 1.
    for (int m = n; m < width; ++m) {
        // The last row is already solved. The others go from the bottom up, because each one needs
        // the finished values of the rows below it.
        for (int c = n - 2; c >= 0; --c) {
            long double s = w(c, m);
            for (int k = c + 1; k < n; ++k) {
                s -= w(c, k) * w(k, m);
            }
            w(c, m) = s;
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            r[i][j] = w(i, n + j);
            a[i][j] = w(i, n + j);
        }
    }
    return r;
}

long double Determinant(const Matrix& a) {
    const int n = a.Rows();
    if (a.Cols() != n) {
        Report("Matrix: determinant for non-square matrix\n");
    }
    // Must come before the final product, which reads row n - 1.
    if (n == 0) {
        return 1.0L;
    }
    // Missing columns of a tall matrix count as zeros.
    Work w(n, n);
    const int cols = std::min(n, a.Cols());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < cols; ++j) {
            w(i, j) = a[i][j];
        }
    }
    long double det = 1.0L;
    // The last column has nothing below it to clear; its remaining entry is the last pivot and is
    // multiplied in at the end. For {{0, 2}, {4, 0}} the swap gives -1, the pivot 4 gives -4, and
    // the last entry 2 gives -8.
    for (int i = 0; i < n - 1; ++i) {
        const int c = PivotRow(w, i, n);
        const long double pivot = w(c, i);
        if (pivot == 0.0L) {
            return 0.0L;
        }
        if (c != i) {
            // Exchanging two rows flips the sign of the determinant.
            det = -det;
            w.SwapRows(i, c, i);
        }
        EliminateBelow(w, i, n, n, pivot);
        // EliminateBelow divides the row by its pivot, so the factor has to be collected here.
        det *= pivot;
    }
    return det * w(n - 1, n - 1);
}
