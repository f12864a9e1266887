#pragma once
// Small dense vectors and matrices of long doubles for the information
// matrices of the chi-square corrections, grouping criteria and estimation.
// Index and shape errors are reported on the standard error stream and never
// throw; no operation reads or writes outside its arrays.

class Matrix;

class Vector {
public:
    // n zeros (a negative n gives an empty vector).
    explicit Vector(int n);
    Vector(const Vector& other);
    Vector& operator=(const Vector& other);
    ~Vector();

    int Size() const { return size_; }

    // A bad index writes "Vector: out of bound" and yields a scratch element
    // that holds 0, outside the vector.
    long double& operator[](int i);
    const long double& operator[](int i) const;

    // Sum over this vector's indexes of w[i] * v[i].
    long double Dot(const Vector& w) const;
    // This row vector times m: r[i] = sum_j m[j][i] * v[j]; r has m's columns.
    Vector TimesMatrix(const Matrix& m) const;

private:
    long double* data_;
    int size_;
};

class Matrix {
public:
    // rows x cols zeros with d on the main diagonal.
    Matrix(int rows, int cols, long double d = 0.0L);
    Matrix(const Matrix& other);
    Matrix& operator=(const Matrix& other);
    ~Matrix();

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }

    // A bad index writes "Matrix: out of bound" and yields a scratch row.
    Vector& operator[](int i);
    const Vector& operator[](int i) const;

    // Column j as a new vector of Rows() elements.
    Vector Column(int j) const;

private:
    void Allocate(int rows, int cols);
    void Release();

    int rows_;
    int cols_;
    Vector** table_;
};

// Replaces a by its inverse (Gauss-Jordan with partial pivoting) and returns
// the inverse too. A singular or non-square a is left as it is and the n x n
// zero matrix is returned.
Matrix Inverse(Matrix& a);

// Determinant of the leading square block (Gaussian elimination with partial
// pivoting); 0 for a singular matrix, 1 for a matrix without rows.
long double Determinant(const Matrix& a);
