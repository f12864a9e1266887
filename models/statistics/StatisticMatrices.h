#pragma once
// Matrix pieces the equation statistics share, in TMatrix arithmetic (each
// product's sums in 80-bit steps rounded to double, inverses by adjugates).
// The statistics' values are pinned to this grouping of the products.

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

// Where a structural parameter stands: its equation and its position among
// the equation's parameters, both from 1.
struct ParameterPlace {
    int equation;
    int position;
};
// The place of structural parameter p (from 1); a number that names no
// structural parameter throws ModelError.
ParameterPlace LocateParameter(const SEM& model, int parameter);

// One coefficient of an equation as the model now holds it and the pieces of
// its k-class variance on the first n rows of the model's data. With Z the
// equation's q regressors (the other included endogenous variables, then its
// predetermined ones) and r = y - Z d its residuals,
//     V = (Z'Z - kappa (Z'Z - ((Z'X)(X'X)^-1 X')Z))^-1,
// grouped so that no n x n matrix arises; with least squares kappa = 0 and
// V = (Z'Z)^-1.
struct CoefficientSpread {
    double estimate;
    // V(pos, pos).
    double factor;
    // r'r, as a 1 x 1 matrix.
    TMatrix residualSquares;
    // n - q.
    int df;
    // V(pos, pos) s^2, s^2 = r'r times reciprocal (1 / df as the caller
    // rounds it); a variance not above 0 throws ModelError.
    double Variance(double reciprocal) const;
};
// n - q <= 0 and a singular matrix throw ModelError. The model is only read.
CoefficientSpread KClassSpread(const SEM& model, int n, ParameterPlace place);
