#pragma once
// Upper quantiles of a sample beside those of a law fitted to its largest
// 20% of observations. The tail is saved as "tmptrc.dat", registered and
// identified against the chosen law; level p of the sample is level
// (p - 0.8) * 5 of the tail. The fit computes no goodness-of-fit statistics:
// their switches W0..W6 are off after a run, in the options and in the
// statistical analysis window.

#include "ui/toolkit/Form.h"

class Sample;

namespace toolkit {
class Button;
class ComboBox;
class GroupBox;
class ProgressBar;
class RadioGroup;
class StringGrid;
}  // namespace toolkit

namespace analysisui {

inline constexpr char kTailFileName[] = "tmptrc.dat";

// The first record (from 0, in ascending order of left bounds) of the upper
// 20% of n records: ceil(0.8 n) - 1, in whole numbers.
int TailFirstRecord(int n);

class TSmoothQuantilsForm : public toolkit::Form {
public:
    explicit TSmoothQuantilsForm(toolkit::Form* owner = nullptr);

    toolkit::RadioGroup* RadioGroup1;
    toolkit::ComboBox* cb_SampleList;
    toolkit::ComboBox* cb_DistrList;
    toolkit::StringGrid* Table;
    toolkit::ProgressBar* pb_Progress;
    toolkit::Button* Calc;
    toolkit::Button* Button2;

private:
    void FormActivate();
    void CalcClick();
    void Run();
    void FillLaws();
    void FillSamples();
    Sample* ListedSample();
    void ShowProgress(int step);

    unsigned long lawsListed_ = 0;
    unsigned long samplesListed_ = 0;
};

void OpenSmoothQuantilsForm(toolkit::Form* owner);

}  // namespace analysisui
