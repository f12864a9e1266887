#pragma once
// The simulation settings of the current time-series model for a study of
// the time-series criteria: sample size, method and the parameter looked
// at, stored into the model whenever the window closes.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class ComboBox;
class Label;
class PictureButton;
class SpinEdit;
}  // namespace toolkit

class TTSMFormModParameters : public toolkit::Form {
public:
    explicit TTSMFormModParameters(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed; nothing without a current model.
    static void Open(toolkit::Form* owner);

    toolkit::Label* Label4;
    toolkit::SpinEdit* CSpinEdit2;
    toolkit::Label* Label1;
    toolkit::PictureButton* SpeedButton1;
    toolkit::Label* Label2;
    toolkit::ComboBox* ComboBox1;
    toolkit::Label* Label8;
    toolkit::ComboBox* ComboBox3;
    toolkit::Button* Button1;

private:
    void FormShow();
    void FormClose();
    void SpeedButton1Click();
};
