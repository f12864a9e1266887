#pragma once
// The model editor: variables of the three kinds, which variables each
// equation includes, and the model's name. It works on the registry's
// current model in place (every change at once, no undo), or, with none
// current, on a new model that closing hands to the registry. Closing also
// drops the variables no equation uses and deletes a model left without
// equations.

#include <memory>
#include <vector>

#include "ui/toolkit/Form.h"

class SEM;

namespace toolkit {
class Button;
class CheckListBox;
class ComboBox;
class Edit;
class GroupBox;
class Label;
class ListBox;
class RadioButton;
}  // namespace toolkit

class TFormModel : public toolkit::Form {
public:
    explicit TFormModel(toolkit::Form* owner = nullptr);
    ~TFormModel() override;

    // Made, shown modally and freed.
    static void Edit(toolkit::Form* owner);

    toolkit::GroupBox* GroupBox2;
    toolkit::ListBox* ListBox1;
    toolkit::RadioButton* RadioButton1;
    toolkit::RadioButton* RadioButton2;
    toolkit::RadioButton* RadioButton5;
    toolkit::GroupBox* GroupBox1;
    toolkit::RadioButton* RadioButton3;
    toolkit::Edit* Edit1;
    toolkit::Edit* Edit2;
    toolkit::RadioButton* RadioButton4;
    toolkit::Edit* Edit3;
    toolkit::Label* Label1;
    toolkit::ComboBox* ComboBox1;
    toolkit::Label* Label2;
    toolkit::Edit* Edit4;
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    toolkit::GroupBox* GroupBox3;
    toolkit::ListBox* ListBox2;
    toolkit::CheckListBox* CheckListBox1;
    toolkit::Label* Label3;
    toolkit::Edit* Edit5;
    toolkit::Button* Button3;

private:
    void FormShow();
    void Button1Click();
    void Button2Click();
    void ListBox1Click();
    void ListBox2Click();
    void CheckListBox1ClickCheck();
    void FormClose();

    void RefillVariables();
    void RefillEndogenous();
    void AddVariable();

    // The model edited: the registry's current one, or owned_.
    SEM* model_ = nullptr;
    std::unique_ptr<SEM> owned_;
    // The list positions of the check list's items, in its order.
    std::vector<int> checkPositions_;
};
