#pragma once
// Writes the current sample to a text file in ascending or descending order,
// under the ordered-sample title line.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class ComboBox;
class Edit;
class Label;
class RadioGroup;
class SaveDialog;
}  // namespace toolkit

namespace analysisui {

class TSort : public toolkit::Form {
public:
    explicit TSort(toolkit::Form* owner = nullptr);

    toolkit::RadioGroup* RG_Ord;
    toolkit::ComboBox* CB_Sample;
    toolkit::Label* Title;
    toolkit::Edit* E_sort;
    toolkit::Button* Save;
    toolkit::Button* Button1;
    toolkit::SaveDialog* SD_sort;

private:
    void FormActivate();
    void CB_SampleChange();
    void UpdateSortedName();
    void SaveClick();
};

}  // namespace analysisui
