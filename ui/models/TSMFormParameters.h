#pragma once
// The true coefficients (hypothesis H0) of the current time-series model and
// the law of its noise, chosen from the registry of named laws. Both are
// written into the model whenever the window closes: the values only when
// every one reads as a number, the law as the registry's current law then.

#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

namespace toolkit {
class BitBtn;
class Button;
class CheckListBox;
class ComboBox;
class GroupBox;
class Label;
class OpenDialog;
class PictureButton;
class ValueListEditor;
}  // namespace toolkit

class TTSMFormParameters : public toolkit::Form {
public:
    explicit TTSMFormParameters(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed; nothing without a current model.
    static void Open(toolkit::Form* owner);

    toolkit::Label* Label1;
    toolkit::ValueListEditor* ValueListEditor1;
    toolkit::Button* Button1;
    toolkit::GroupBox* DistrBox;
    toolkit::PictureButton* BitBtn1;
    toolkit::ComboBox* DistrList;
    toolkit::CheckListBox* Parameters;
    toolkit::Button* BitBtn15;
    toolkit::OpenDialog* OpenDistr;

private:
    void FormShow();
    void FormClose(toolkit::CloseAction& action);
    void Button1Click();
    // Writes the values and the law into the current model; throws, with
    // nothing written, at a value that is no number.
    void Commit();
    void FillDistributions();
    void ParametersList();
    void DistrListChange();
    void BitBtn15Click();
    void BitBtn5Click();

    // The rows of the parameters with these texts as values.
    void FillRows(const std::vector<std::string>& values);

    // Parameter rows in ValueListEditor1.
    int count = 0;
    bool committed_ = false;
};
