#pragma once
// The reduced form of the current model's present coefficients, B^-1 Gamma,
// one row per endogenous and one column per predetermined variable.

#include "models/TMatrix.h"
#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class StringGrid;
}  // namespace toolkit

class TFormReduce : public toolkit::Form {
public:
    explicit TFormReduce(toolkit::Form* owner = nullptr);

    // Computes the reduced form of the current model, then makes the window,
    // shows it modally and frees it. A singular B throws ModelError before
    // any window shows, for the opener's own box.
    static void Open(toolkit::Form* owner);

    toolkit::StringGrid* StringGrid1;
    toolkit::Button* Button1;

private:
    void FormShow();

    TMatrix reduced_;
};
