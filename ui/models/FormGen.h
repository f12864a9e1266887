#pragma once
// The generation window: a sample of a given size for the current model
// (exogenous values, noise, endogenous values), written as one sample file
// per variable and per noise below "Models". The seed fixes the exogenous
// values and the noise, so the same seed and size give the same files.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class GroupBox;
class Label;
class SpinEdit;
}  // namespace toolkit

class TFormGen : public toolkit::Form {
public:
    explicit TFormGen(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    toolkit::GroupBox* GroupBox1;
    toolkit::Label* Label1;
    toolkit::SpinEdit* CSpinEdit1;
    toolkit::Label* Label2;
    toolkit::SpinEdit* CSpinEdit2;
    toolkit::Button* Button1;
    toolkit::Button* Button2;

private:
    void Button1Click();
};
