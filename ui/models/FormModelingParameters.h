#pragma once
// The simulation settings of the current simultaneous-equation model for a
// study of its statistics: sample size, estimation method and constants,
// how the reduced form is estimated, the forecast depth, and the equation
// and parameter looked at. Stored into the model whenever the window closes;
// the simulation-study window reads them back afterwards.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class Label;
class PictureButton;
class SpinEdit;
}  // namespace toolkit

class TFormModelingParameters : public toolkit::Form {
public:
    explicit TFormModelingParameters(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed; nothing without a current model.
    static void Open(toolkit::Form* owner);

    toolkit::Label* Label4;
    toolkit::SpinEdit* CSpinEdit2;
    toolkit::Label* Label1;
    toolkit::PictureButton* SpeedButton1;
    toolkit::Label* Label2;
    toolkit::ComboBox* ComboBox1;
    toolkit::Label* Label10;
    toolkit::Edit* Edit2;
    toolkit::Label* Label11;
    toolkit::Edit* Edit3;
    toolkit::CheckBox* CheckBox1;
    toolkit::Label* Label7;
    toolkit::ComboBox* ComboBox2;
    toolkit::Label* Label8;
    toolkit::ComboBox* ComboBox3;
    toolkit::Label* Label9;
    toolkit::Edit* Edit1;
    toolkit::Button* Button1;

private:
    void FormShow();
    void FormClose(toolkit::CloseAction& action);
    void Button1Click();
    void SpeedButton1Click();
    // Stores the settings into the current model; false, with the input
    // error shown and nothing stored, for a depth below 1.
    bool Store();

    bool stored_ = false;
};
