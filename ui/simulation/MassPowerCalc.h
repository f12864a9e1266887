#pragma once
// The power window of the main menu: right-sided, left-sided or two-sided
// power at up to ten levels for a chosen pair of statistic samples, or for
// every pair of checked samples in one run ("Вычислить все", one memo line
// a pair). Its lists follow the sample registry: whenever the registry
// changed they are filled again before a listed sample is used, and a run
// over all pairs stops when its samples change under it. The window does
// not close while that run goes on.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

class Sample;

namespace toolkit {
class Button;
class CheckListBox;
class ComboBox;
class Label;
class Memo;
class OpenDialog;
class RadioGroup;
class StringGrid;
}  // namespace toolkit

namespace simui {

// The ten symmetric levels of "Симметричные точки": alpha/2 and 1 - alpha/2
// of 0.15, 0.1, 0.05, 0.025, 0.01.
inline constexpr double kSymmetricLevels[10] = {0.075, 0.925, 0.05, 0.95, 0.025, 0.975, 0.0125, 0.9875, 0.005, 0.995};

class TMassPowerCalc : public toolkit::Form {
public:
    explicit TMassPowerCalc(toolkit::Form* owner = nullptr);

    toolkit::Label* LabelH0;
    toolkit::Label* LabelH1;
    toolkit::ComboBox* SampleListH0;
    toolkit::ComboBox* SampleListH1;
    toolkit::Button* OpenSamples;
    toolkit::OpenDialog* OpenSamplesDialog;
    toolkit::StringGrid* Table;
    toolkit::RadioGroup* OneTwoSidedTest;
    toolkit::Button* SymmetricPoints;
    toolkit::Button* Calculate;
    toolkit::Button* ShowMore;
    toolkit::CheckListBox* ListH0;
    toolkit::CheckListBox* ListH1;
    toolkit::Button* CalcAll;
    toolkit::Memo* Memo1;

    bool Running() const { return running_; }

private:
    void FormActivate();
    void FormClose(toolkit::CloseAction& action);
    void OpenSamplesClick();
    void SymmetricPointsClick();
    void CalculateClick();
    void ShowMoreClick();
    void CalcAllClick();
    // The rows with a level, for this pair.
    void ComputeRows(const Sample& h0, const Sample& h1);
    std::string MemoLine() const;
    // Fills the lists from the registry when it changed since they were
    // filled; the choices and checks of samples still registered stay.
    void FollowRegistry();
    void FillLists();

    bool more_ = false;
    bool running_ = false;
    unsigned long listed_ = 0;
    // The registry's numbers of the listed samples' records, item by item
    // (the four lists list the same samples).
    std::vector<std::uint64_t> ids_;
};

// The main window's item: a new modeless window owned by the main window.
TMassPowerCalc* OpenMassPowerCalc(toolkit::Form* owner);

}  // namespace simui
