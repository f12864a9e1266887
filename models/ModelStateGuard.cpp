/*
 * Copies five members of the model and moves them back at scope end.
 */
#include "models/ModelStateGuard.h"

#include "models/SEM.h"

#include <utility>

ModelStateGuard::ModelStateGuard(SEM& model)
    : model_(model), X_(model.X_), Y_(model.Y_), B_(model.B_), Gamma_(model.Gamma_), n_(model.n_) {}

ModelStateGuard::~ModelStateGuard() {
    model_.X_ = std::move(X_);
    model_.Y_ = std::move(Y_);
    model_.B_ = std::move(B_);
    model_.Gamma_ = std::move(Gamma_);
    model_.n_ = n_;
    // Results computed from the state in between must not pass as current.
    model_.Touch();
}
