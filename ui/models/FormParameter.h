#pragma once
// The parameter window: the structural coefficients of the current model
// (the true values under H0, or the estimates after an estimation) and the
// law of each equation's noise. Values and laws reach the model only when
// the window closes, and only when every value and every law is valid.

#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class ComboBox;
class Label;
class ScrollBox;
class ValueListEditor;
}  // namespace toolkit

class TFormParameter : public toolkit::Form {
public:
    explicit TFormParameter(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    toolkit::Label* Label1;
    toolkit::ValueListEditor* ValueListEditor1;
    toolkit::Label* Label3;
    toolkit::ScrollBox* ScrollBox1;
    toolkit::Button* Button1;
    toolkit::Button* Button2;

private:
    void FormShow();
    void FormClose(toolkit::CloseAction& action);
    void Button1Click();
    // Reads every value and every law, then stores them all into the current
    // model; throws, with nothing stored, at the first one that fails.
    void Commit();
    void Button2Click();

    // Parameter rows inserted at showing.
    int count_ = 0;
    // The laws' combos, one per equation, made at showing inside ScrollBox1,
    // which frees them with the window.
    std::vector<toolkit::ComboBox*> combos_;
    // The registry's names in the combos' order, and its change number when
    // they were listed.
    std::vector<std::string> lawNames_;
    unsigned long listedChange_ = 0;
    bool committed_ = false;
};
