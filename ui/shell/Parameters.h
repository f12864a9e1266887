#pragma once
// The settings window: the program-wide options on seven pages, each control
// writing its option the moment it changes (text fields when left), and the
// raw lines of the settings file's "[Distributions]", "[Samples]" and "[Job]"
// sections. "Сохранить" writes the settings file; "Закрыть" only hides, the
// options keeping what was entered.
//
// Every activation fills the controls from the options and writes each
// check box, radio group and number box back through its handler, so an
// option the control cannot show becomes what it shows: a weight above 0 is
// 1.0, a number outside its box the nearest bound.

#include <string>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class GroupBox;
class Label;
class ListBox;
class PageControl;
class RadioGroup;
class RichEdit;
class SpinEdit;
}  // namespace toolkit

namespace shellui {

class TParameters : public toolkit::Form {
public:
    explicit TParameters(toolkit::Form* owner = nullptr);
    ~TParameters() override;

    toolkit::PageControl* PageControl1;
    toolkit::ListBox* DistrList;
    toolkit::RichEdit* RichEditDistr;
    toolkit::ListBox* SampleList;
    toolkit::RichEdit* RichEditSamples;
    toolkit::RichEdit* RichEditJob;
    toolkit::RadioGroup* EstimateMethod;
    toolkit::CheckBox* GroupForEstimate;
    toolkit::CheckBox* CheckBox1;
    toolkit::Label* Label17;
    toolkit::ComboBox* ComboBox1;
    toolkit::CheckBox* W[7];
    toolkit::CheckBox* Nik;
    toolkit::RadioGroup* Hypothesis;
    toolkit::Edit* Alpha;
    toolkit::CheckBox* GenTestDistr;
    toolkit::SpinEdit* NumberSamples;
    toolkit::SpinEdit* MaxSampleSize;
    toolkit::RadioGroup* SearchMethod;
    toolkit::CheckBox* Newton;
    toolkit::Edit* EpsilonVariable;
    toolkit::Edit* EpsilonFunction;
    toolkit::SpinEdit* MaxIteration;
    toolkit::CheckBox* Approximate;
    toolkit::ComboBox* Trace;
    toolkit::SpinEdit* GroupNumb;
    toolkit::ComboBox* GroupType;
    toolkit::Edit* GrLeft;
    toolkit::Edit* GrRight;
    toolkit::Edit* GrDelta;
    toolkit::Button* Button1;
    toolkit::Button* Button2;
    toolkit::Button* Button3;

    void FormActivate();

private:
    void BuildLawsPage(toolkit::PageControl* pages);
    void BuildEstimationPage(toolkit::PageControl* pages);
    void BuildCriteriaPage(toolkit::PageControl* pages);
    void BuildSearchPage(toolkit::PageControl* pages);
    void BuildGroupingPage(toolkit::PageControl* pages);
    // A text field of a real option: shown in the shortest general text,
    // taken when left if it reads as a number, else shown again.
    toolkit::Edit* RealField(toolkit::Control* parent, const std::string& name, double* option);
    void FillLists();
    void FillSectionEditors();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void EstimateMethodClick();
    void GroupForEstimateClick();
    void CheckBox1Click();
    void WClick(int i);
    void HypothesisClick();
    void SearchMethodClick();
    void GroupTypeChange();
    // The number of intervals, the own points' count for their grouping.
    void ShowGroupNumb();
};

// The one settings window of the program; null until it is made.
extern TParameters* Parameters;

// Shows the settings window, made (owned by the application) the first time.
void ShowSettingsWindow();

}  // namespace shellui
