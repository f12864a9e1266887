#pragma once
// The estimation window: the structural coefficients of every equation of
// the current model from its data, by one of the six k-class methods. It
// shows no result itself; the parameter window shows the estimates.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class ComboBox;
class Edit;
class Label;
}  // namespace toolkit

class TFormEst : public toolkit::Form {
public:
    explicit TFormEst(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    toolkit::Label* Label1;
    toolkit::ComboBox* ComboBox1;
    toolkit::Label* Label5;
    toolkit::Edit* Edit1;
    toolkit::Label* Label6;
    toolkit::Edit* Edit2;
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    toolkit::Button* Button3;

private:
    void Button1Click();
    void Button2Click();
};
