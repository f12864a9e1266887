#pragma once
// The forecast window: the user types the future values of the exogenous
// variables, one memo per variable, and gets a point or an interval forecast
// of every endogenous variable beside them, from the reduced form estimated
// on the current model's data.

#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class Label;
class Memo;
class RadioGroup;
class ScrollBox;
class SpinEdit;
}  // namespace toolkit

class TFormPrognoz : public toolkit::Form {
public:
    explicit TFormPrognoz(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    // "%lf" scanning: leading blanks skipped, the longest number at the
    // start read, the rest ignored; 0 when the line begins with no number.
    static double ScanReal(const std::string& line);

    toolkit::RadioGroup* RadioGroup1;
    toolkit::Label* Label7;
    toolkit::ComboBox* ComboBox1;
    toolkit::CheckBox* CheckBox1;
    toolkit::Label* Label8;
    toolkit::Edit* Edit3;
    toolkit::Label* Label9;
    toolkit::Edit* Edit4;
    toolkit::Label* Label3;
    toolkit::Edit* Edit2;
    toolkit::Label* Label4;
    toolkit::Edit* Edit1;
    // The horizon of a model without exogenous variables, which has no memo
    // to count lines in; hidden otherwise.
    toolkit::Label* Label10;
    toolkit::SpinEdit* CSpinEdit1;
    toolkit::Button* Button1;
    toolkit::Button* Button4;
    toolkit::Button* Button2;
    toolkit::Button* Button3;
    toolkit::Label* Label1;
    toolkit::ScrollBox* ScrollBox1;
    toolkit::Label* Label2;
    toolkit::ScrollBox* ScrollBox2;

private:
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    // Edit1 gets the law of the bounds for the data the model holds now,
    // unless the user has typed a law of their own over the last proposal.
    void ProposeLaw();

    std::vector<toolkit::Memo*> exogenous_;
    std::vector<toolkit::Memo*> endogenous_;
    std::vector<std::string> endogenousNames_;
    std::string proposedLaw_;
};
