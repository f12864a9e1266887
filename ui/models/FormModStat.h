#pragma once
// The simulated distribution of one workbench statistic for the current
// model: the statistic, the settings it needs (the others disabled), data
// under H0 (the model's coefficients) or H1 (those typed into the grid); the
// values go to a sample file below "Models". The run keeps the window
// answering, stops on "Отмена", and ends with the count of the values
// written and of the replicates that failed.

#include <memory>
#include <vector>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class CheckBox;
class ComboBox;
class Control;
class Edit;
class GroupBox;
class Label;
class ListBox;
class PictureButton;
class ProgressBar;
class SpinEdit;
class ValueListEditor;
}  // namespace toolkit

namespace modelsui {
class StudyRun;
}

class TFormModStat : public toolkit::Form {
public:
    explicit TFormModStat(toolkit::Form* owner = nullptr);
    ~TFormModStat() override;

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    toolkit::Label* Label1;
    toolkit::ListBox* ListBox1;
    toolkit::GroupBox* GroupBox1;
    toolkit::ValueListEditor* ValueListEditor1;
    toolkit::GroupBox* GroupBox2;
    toolkit::Label* Label2;
    toolkit::SpinEdit* CSpinEdit1;
    toolkit::Label* Label3;
    toolkit::SpinEdit* CSpinEdit2;
    toolkit::Label* Label4;
    toolkit::SpinEdit* CSpinEdit3;
    toolkit::Label* Label5;
    toolkit::ComboBox* ComboBox4;
    toolkit::Label* Label6;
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
    toolkit::ProgressBar* CGauge1;
    toolkit::PictureButton* SpeedButton1;
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    // What the last run wrote, and how many of its replicates failed.
    toolkit::Label* Outcome;

private:
    void FormShow();
    void FormClose();
    void ListBox1Click();
    void Button1Click();
    void SpeedButton1Click();

    // The twelve inputs that follow the chosen statistic's keys.
    std::vector<toolkit::Control*> KeyedInputs() const;

    // Parameter rows inserted at showing.
    int count_ = 0;
    std::unique_ptr<modelsui::StudyRun> run_;
};
