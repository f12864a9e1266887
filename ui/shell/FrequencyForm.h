#pragma once
// The sample frequency calculator: the share of a registered sample's
// observations strictly below each of five points, that is its empirical
// distribution function there. The points are kept in the options for the
// whole run. "P->Q" hands the five shares as levels to the sample quantile
// calculator, which lives with the analysis windows and registers itself
// here, and that calculator hands its quantiles back as points.

#include <functional>
#include <memory>

#include "ui/shell/CalculatorGrid.h"
#include "ui/toolkit/Form.h"

class Sample;

namespace toolkit {
class Button;
class ComboBox;
class StaticText;
class StringGrid;
}  // namespace toolkit

namespace shellui {

// The share of the sample's volume in records whose left bound lies below
// x, each counted with its whole weight; 0 for a sample without volume.
double ShareBelow(const Sample& sample, double x);

class TFrequencyForm : public toolkit::Form {
public:
    explicit TFrequencyForm(toolkit::Form* owner = nullptr);

    // Rows 1..5 of column 0, first value to row 1.
    void SetPoints(const FiveValues& points);

    toolkit::ComboBox* SampleList;
    toolkit::StaticText* Title;
    toolkit::StringGrid* Tab;
    toolkit::Button* Button1;
    toolkit::Button* PtoQ;

private:
    void FormActivate();
    void SampleListChange();
    void Button1Click();
    void PtoQClick();
    void ShowTitle();
    // The listed sample, or nullptr once the registry has changed since the
    // list was filled (its samples may be gone).
    Sample* ListedSample();
    // The registry's current sample, which the shares are computed from.
    static CalculatorCells::Source CurrentSource();

    std::unique_ptr<CalculatorCells> cells_;
    unsigned long listed_ = 0;
};

// Shows a frequency window modally, with the given points when there are
// any, and deletes it.
void OpenFrequencyForm(toolkit::Form* owner, const FiveValues* points = nullptr);

// The sample quantile window that "P->Q" opens with the five shares as its
// levels; registered once by that window. Without one "P->Q" stays off.
using SampleLevelsOpener = std::function<void(toolkit::Form* owner, const FiveValues& levels)>;
void RegisterSampleQuantileCalculator(SampleLevelsOpener open);
// Sets or (empty) removes it and returns the one before: for tests.
SampleLevelsOpener ReplaceSampleQuantileCalculator(SampleLevelsOpener open);

}  // namespace shellui
