#pragma once
// The question the results window asks when some p-values are missing:
// start simulating them, choose the cells first, or leave it. The answers
// are the form's own modal results 3, 4 and 5.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class Memo;
}  // namespace toolkit

class TIdentificationSimDialog : public toolkit::Form {
public:
    static constexpr int kStart = 3;
    static constexpr int kChoose = 4;
    static constexpr int kCancel = 5;

    explicit TIdentificationSimDialog(toolkit::Form* owner = nullptr);

    toolkit::Memo* Question;
    toolkit::Button* StartBtn;
    toolkit::Button* ChooseBtn;
    toolkit::Button* CancelBtn;
};
