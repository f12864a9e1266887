#pragma once
// The older simulation of the distributions of parameter estimates: one law
// of the registry (made current here, with its estimated parameters marked
// in the list), N samples of size n from a seed, optionally censored to an
// observed percentage of type I or II. The engine runs on a worker thread
// on a copy of the law (OldSimulationRun), its progress shown below; while
// it runs the window's fields are disabled, "Отмена" stops the run instead
// of closing, and closing stops it too.

#include <memory>

#include "ui/toolkit/Form.h"

class Distribution;

namespace toolkit {
class Button;
class CheckListBox;
class ComboBox;
class ProgressBar;
class RadioGroup;
class SpinEdit;
class StatusBar;
}  // namespace toolkit

namespace simui {

class RunView;

class TGenDistrEst : public toolkit::Form {
public:
    explicit TGenDistrEst(toolkit::Form* owner = nullptr);
    ~TGenDistrEst() override;
    bool Running() const;

    toolkit::ComboBox* DistrList;
    toolkit::CheckListBox* Parameters;
    toolkit::SpinEdit* Number;
    toolkit::SpinEdit* Volume;
    toolkit::SpinEdit* Alpha;
    toolkit::SpinEdit* RandomInit;
    toolkit::RadioGroup* CensType;
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    toolkit::ProgressBar* Progress;
    toolkit::StatusBar* StatusBar1;

private:
    void FormActivate();
    void FormClose(toolkit::CloseAction& action);
    void DistrListChange();
    void ParametersClickCheck();
    void Button1Click();
    void Button2Click();
    void UpdateCommands();
    // The chosen law, null when none or when the registry changed since
    // the list was filled.
    Distribution* ChosenLaw() const;

    Distribution* law_ = nullptr;
    unsigned long listed_ = 0;
    std::unique_ptr<RunView> view_;
};

void OpenGenDistrEst(toolkit::Form* owner);

}  // namespace simui
