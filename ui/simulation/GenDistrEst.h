#pragma once
// The older simulation of the distributions of parameter estimates: one law
// of the registry (made current here, with its estimated parameters marked
// in the list), N samples of size n from a seed, optionally censored to an
// observed percentage of type I or II. The engine runs on the GUI thread;
// while it runs the window neither starts another run nor closes.

#include "ui/toolkit/Form.h"

class Distribution;

namespace toolkit {
class Button;
class CheckListBox;
class ComboBox;
class RadioGroup;
class SpinEdit;
}  // namespace toolkit

namespace simui {

class TGenDistrEst : public toolkit::Form {
public:
    explicit TGenDistrEst(toolkit::Form* owner = nullptr);

    toolkit::ComboBox* DistrList;
    toolkit::CheckListBox* Parameters;
    toolkit::SpinEdit* Number;
    toolkit::SpinEdit* Volume;
    toolkit::SpinEdit* Alpha;
    toolkit::SpinEdit* RandomInit;
    toolkit::RadioGroup* CensType;
    toolkit::Button* Button1;
    toolkit::Button* Button2;

private:
    void FormActivate();
    void FormClose(toolkit::CloseAction& action);
    void DistrListChange();
    void ParametersClickCheck();
    void Button1Click();
    // The chosen law, null when none or when the registry changed since
    // the list was filled.
    Distribution* ChosenLaw() const;

    Distribution* law_ = nullptr;
    unsigned long listed_ = 0;
    bool running_ = false;
};

void OpenGenDistrEst(toolkit::Form* owner);

}  // namespace simui
