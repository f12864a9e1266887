#pragma once
// Matrix pieces the equation statistics share, in TMatrix arithmetic (each
// product's sums in 80-bit steps rounded to double, inverses by adjugates).

#include "models/TMatrix.h"

#include <vector>

class SEM;

// r'r - (((r'A)(A'A)^-1)A')r: the residual sum of squares of the column r
// regressed on the columns of A, grouped so and the difference taken last.
double ResidualSumOfSquares(const TMatrix& r, const TMatrix& A);
// A((A'A)^-1(A'V)): the projection of the columns of V on those of A. Equal
// in exact arithmetic to ((A(A'A)^-1)A')V, without the n x n matrix.
TMatrix Projection(const TMatrix& V, const TMatrix& A);
// The first count values as a count x 1 matrix.
TMatrix Column(const std::vector<double>& values, int count);
// r = y_i - Ytilde_i beta for equation i, beta the model's current B entries
// of the other included endogenous variables: the endogenous part of the
// equation (the sum of B_ij y_j, B_ii = 1).
TMatrix EndogenousPart(const SEM& model, int equation);
