#pragma once
// The one-pair power window: right-sided or two-sided power of a test at
// five levels from a statistic sample under H0 and one under H1, both
// chosen from the sample registry by file name. No menu opens it.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class ComboBox;
class Label;
class RadioGroup;
class StringGrid;
}  // namespace toolkit

namespace simui {

class TPowerCalc : public toolkit::Form {
public:
    explicit TPowerCalc(toolkit::Form* owner = nullptr);

    toolkit::Label* LabelH0;
    toolkit::Label* LabelH1;
    toolkit::ComboBox* SampleListH0;
    toolkit::ComboBox* SampleListH1;
    toolkit::StringGrid* Table;
    toolkit::RadioGroup* OneTwoSidedTest;
    toolkit::Button* CalcPower;

private:
    void FormActivate();
    void SampleListH0Change();
    void SampleListH1Change();
    void CalcPowerClick();
    void FillLists();

    unsigned long listed_ = 0;
};

}  // namespace simui
