#pragma once
// Keeps a model's samples X and Y, its sample size n and its coefficients B
// and Gamma, and puts them back when the scope is left, by a normal return
// or by an exception. Whoever cuts the samples or estimates on a model whose
// entered coefficients must stay takes one first, so that a failure half-way
// never leaves estimates in place of the true coefficients or a shortened
// sample.
//
//     ModelStateGuard keep(model);
//     ... cut, estimate, throw ...
//
// U, the reduced form and the k of the last estimation are not kept.

#include "models/TMatrix.h"

class SEM;

class ModelStateGuard {
public:
    explicit ModelStateGuard(SEM& model);
    ModelStateGuard(const ModelStateGuard&) = delete;
    ModelStateGuard& operator=(const ModelStateGuard&) = delete;
    // Moves the kept values back; never throws.
    ~ModelStateGuard();

private:
    SEM& model_;
    TMatrix X_;
    TMatrix Y_;
    TMatrix B_;
    TMatrix Gamma_;
    int n_;
};
