#pragma once
// The forecast study window: N samples simulated from the current model, each
// fitted on its first n observations and forecast h steps ahead, the
// intervals, errors and ellipsoid tests written below "Models". The run keeps
// the window answering and stops on "Отмена".

#include <memory>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class GroupBox;
class Label;
class PictureButton;
class ProgressBar;
class SpinEdit;
}  // namespace toolkit

namespace modelsui {
class StudyRun;
}

class TFormModProg : public toolkit::Form {
public:
    explicit TFormModProg(toolkit::Form* owner = nullptr);
    ~TFormModProg() override;

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    toolkit::GroupBox* GroupBox1;
    toolkit::Label* Label1;
    toolkit::SpinEdit* CSpinEdit1;
    toolkit::Label* Label2;
    toolkit::SpinEdit* CSpinEdit2;
    toolkit::Label* Label3;
    toolkit::SpinEdit* CSpinEdit3;
    toolkit::Label* Label4;
    toolkit::SpinEdit* CSpinEdit4;
    toolkit::Label* Label7;
    toolkit::ComboBox* ComboBox1;
    toolkit::CheckBox* CheckBox1;
    toolkit::Label* Label8;
    toolkit::Edit* Edit3;
    toolkit::Label* Label9;
    toolkit::Edit* Edit4;
    toolkit::Label* Label5;
    toolkit::Edit* Edit2;
    toolkit::Label* Label6;
    toolkit::Edit* Edit1;
    toolkit::PictureButton* SpeedButton1;
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    toolkit::ProgressBar* CGauge1;

private:
    void FormShow();
    void Button1Click();
    void SpeedButton1Click();

    std::unique_ptr<modelsui::StudyRun> run_;
};
