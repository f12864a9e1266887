#pragma once
// The sample calculators: empirical quantiles at five levels for one or both
// tails (handing them to the frequency window and taking levels back from
// it), the five moments of an exact sample, and the smoothing parameter of
// the current sample's kernel density estimate.

#include <array>
#include <memory>
#include <string>

#include "ui/shell/CalculatorGrid.h"
#include "ui/toolkit/Form.h"

class Sample;

namespace toolkit {
class Button;
class ComboBox;
class LabeledEdit;
class RadioGroup;
class StringGrid;
}  // namespace toolkit

namespace analysisui {

class TProcentForm : public toolkit::Form {
public:
    explicit TProcentForm(toolkit::Form* owner = nullptr);
    // Rows 1..5 of column 0, first value to row 1.
    void SetLevels(const shellui::FiveValues& levels);

    toolkit::ComboBox* SampleList;
    toolkit::StringGrid* Tab;
    toolkit::RadioGroup* Tails;
    toolkit::Button* Button1;
    toolkit::Button* QtoP;

private:
    void FormActivate();
    void SampleListChange();
    void Button1Click();
    void TailsClick();
    void QtoPClick();
    void WriteCaptions();
    Sample* ListedSample();
    shellui::CalculatorCells::Source ListedSource();

    std::unique_ptr<shellui::CalculatorCells> cells_;
    unsigned long listed_ = 0;
};

// Mean, variance, unbiased variance, third raw moment and fourth central
// moment, the records counted by their weights. Only for samples of exact
// observations: an interval or censored record has no value to sum (its
// infinite bound would make the moments meaningless), so none is computed.
struct SampleMoments {
    double mean, variance, unbiasedVariance, thirdRaw, fourthCentral;
};
// False for a sample with non-exact records or without volume.
bool ComputeSampleMoments(Sample& sample, SampleMoments& moments);

class TMomentsCalc : public toolkit::Form {
public:
    // Shows the sample's moments; the values stay empty for a sample that
    // has none (see Shown).
    TMomentsCalc(toolkit::Form* owner, Sample* sample);
    bool Shown() const { return shown_; }

    toolkit::StringGrid* Values;

private:
    void FormCreate();
    bool ShowMoments(Sample* sample);
    bool shown_ = false;
};

class TNuclearForm : public toolkit::Form {
public:
    explicit TNuclearForm(toolkit::Form* owner = nullptr);

    toolkit::LabeledEdit* Nuclear;
    toolkit::LabeledEdit* Lambda;
    toolkit::Button* Button1;
    toolkit::Button* Button2;

private:
    void FormActivate();
    void Button1Click();
};

// Each makes its window, shows it modally and deletes it.
void OpenProcentForm(toolkit::Form* owner, const shellui::FiveValues* levels = nullptr);
// Refuses a missing sample and one with non-exact records by a message box
// (caption "Ошибка") instead of opening.
void OpenMomentsCalc(toolkit::Form* owner, Sample* sample);
// The window's modal result.
int OpenNuclearForm(toolkit::Form* owner);

inline constexpr char kMomentsExactOnly[] = "Моменты вычисляются только по выборке точных наблюдений.";
inline constexpr char kNoSamples[] = "Список выборок пуст.";
inline constexpr char kLambdaNotPositive[] = "Параметр размытости должен быть положительным!";

}  // namespace analysisui
