#pragma once
// The dense matrix of the equations workbench: coefficient matrices, samples,
// reduced forms and every intermediate product of estimation, forecasts and
// model statistics. A plain value type of doubles, indices from 0.
//
// Rounding is part of the contract: later computations are pinned to it.
// Products accumulate each term in 80-bit precision and round the running sum
// to double after every step; the determinant eliminates in 80-bit precision
// with partial pivoting; the inverse is the adjugate over the determinant.
// A matrix singular to working precision counts as singular: its inverse
// would be noise.
//
// Every misuse throws ModelError before anything is allocated for the result;
// the operands stay as they were.

#include <cstddef>
#include <vector>

class TMatrix {
public:
    // 0 x 0, without storage.
    TMatrix() = default;
    // rows x cols zeros; a negative size throws ModelError. A size of 0 in
    // either direction is a valid empty matrix.
    TMatrix(int rows, int cols);
    TMatrix(const TMatrix&) = default;
    TMatrix(TMatrix&& other) noexcept;
    TMatrix& operator=(const TMatrix&) = default;
    TMatrix& operator=(TMatrix&& other) noexcept;
    ~TMatrix() = default;

    // The n x n identity.
    static TMatrix Identity(int n);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }

    // Element (i, j); outside 0 <= i < rows, 0 <= j < cols throws ModelError.
    double& At(int i, int j);
    double At(int i, int j) const;

    // Row i without a range check, elements in column order; for loops
    // that have checked their bounds once.
    double* RowData(int i) { return elements_.data() + Index(i, 0); }
    const double* RowData(int i) const { return elements_.data() + Index(i, 0); }

    // Copy of rows r1 .. r2 and columns c1 .. c2, both spans inclusive and
    // not empty.
    TMatrix SubMatrix(int r1, int r2, int c1, int c2) const;
    // Element by element; the sizes must agree.
    TMatrix Add(const TMatrix& b) const;
    TMatrix Subtract(const TMatrix& b) const;
    // This times b; Cols() must equal b.Rows(). A sum without terms is 0.
    TMatrix Multiply(const TMatrix& b) const;
    TMatrix MultiplyScalar(double c) const;
    TMatrix Transpose() const;
    // Square matrices only; 1 for the 0 x 0 matrix.
    long double Determinant() const;
    // Square matrices whose determinant, rounded to double, is not 0 and
    // whose reciprocal condition number in the 1-norm, 1 / (|A| |A^-1|), is
    // at least kMinReciprocalCondition; ModelError otherwise. The inverse of
    // the 0 x 0 matrix is the 0 x 0 matrix: the estimators meet it for an
    // equation without regressors and only multiply it by factors with a
    // zero dimension.
    TMatrix Inverse() const;
    // Below this a matrix is singular to working precision: a thousand times
    // the rounding unit, so that an inverse keeps at least three digits.
    static constexpr double kMinReciprocalCondition = 1e-13;

private:
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(j);
    }

    // Row-major, rows_ * cols_ elements.
    std::vector<double> elements_;
    int rows_ = 0;
    int cols_ = 0;
};
