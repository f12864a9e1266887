#pragma once
// The hypothesis test on the current model's data: a statistic of the
// workbench's registry (Hotelling's aside), the equation or parameter it
// concerns, the estimation method where it needs one, and the level; the
// critical value comes from the law text the window proposes, which the user
// may change. The statistic, the critical value and the verdict are shown in
// the window's own line and written to the log.

#include <string>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class ComboBox;
class Edit;
class Label;
class ListBox;
class Memo;
class PictureButton;
}  // namespace toolkit

class StatBase;

class TFormGyp : public toolkit::Form {
public:
    explicit TFormGyp(toolkit::Form* owner = nullptr);

    // Made, shown modally and freed.
    static void Open(toolkit::Form* owner);

    toolkit::Label* Label1;
    toolkit::ListBox* ListBox1;
    toolkit::Label* Label4;
    toolkit::ComboBox* ComboBox1;
    toolkit::Label* Label10;
    toolkit::Edit* Edit3;
    toolkit::Label* Label11;
    toolkit::Edit* Edit4;
    toolkit::Label* Label2;
    toolkit::Edit* Edit1;
    toolkit::Label* Label3;
    toolkit::Edit* Edit2;
    toolkit::Label* Label7;
    toolkit::ComboBox* ComboBox2;
    toolkit::Label* Label8;
    toolkit::ComboBox* ComboBox3;
    // The statistic on its first line, the verdict on the second.
    toolkit::Memo* Verdict;
    toolkit::Button* Button1;
    toolkit::PictureButton* SpeedButton1;
    toolkit::Button* Button2;
    toolkit::Button* Button3;

private:
    void FormShow();
    void ListBox1Click();
    void ComboBox2Select();
    void ComboBox3Select();
    void Button1Click();
    void SpeedButton1Click();
    void Button2Click();

    // The chosen statistic, null without a choice.
    const StatBase* Chosen() const;
    // Edit2 gets the chosen statistic's law: for the chosen equation, or for
    // the equation of the chosen parameter when the statistic concerns a
    // parameter and no equation.
    void ProposeLaw();
    // The last law the window proposed: a law the user typed over it stays
    // when the data change.
    std::string proposedLaw_;
};
