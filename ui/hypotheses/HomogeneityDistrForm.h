#pragma once
// Whether two or more samples come from one law, with the distribution-free
// criteria of the homogeneity-of-laws category. Several windows may be open
// at once; each runs its requests under event names of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

class ParametersSet;
class Sample;

namespace hypothesesui {
class CheckProgress;
class HypothesisTestRun;
class ListedSamples;
}  // namespace hypothesesui

namespace toolkit {
class Button;
class CheckBox;
class CheckListBox;
class GroupBox;
class HeaderControl;
class Label;
class Memo;
class OpenDialog;
class PictureButton;
class RadioGroup;
class SpinEdit;
}  // namespace toolkit

class THomogeneityDistrForm : public toolkit::Form {
public:
    explicit THomogeneityDistrForm(toolkit::Form* owner = nullptr);
    ~THomogeneityDistrForm() override;

    static THomogeneityDistrForm* Open(toolkit::Form* owner);

    // Lists the samples of the set's "SamplesList" (attached, not copied:
    // the set must outlive their use), none checked.
    void SetSamples(ParametersSet* set);
    // As SetSamples, and the window frees the set with its samples when it goes.
    void TakeSamples(std::unique_ptr<ParametersSet> set);
    // At least two checked samples and one checked criterion; else an error
    // box and the focus on the list at fault.
    bool CheckInput();

    hypothesesui::HypothesisTestRun& Run() { return *run_; }

    toolkit::GroupBox* SamplesBox;
    toolkit::PictureButton* OpenSamples;
    toolkit::Button* DeleteSamples;
    toolkit::CheckBox* MarkAllSamples;
    toolkit::HeaderControl* SamplesHeader;
    toolkit::HeaderControl* SizeHeader;
    toolkit::CheckListBox* SamplesList;
    toolkit::Memo* SampleSizes;
    toolkit::GroupBox* CriteriaBox;
    toolkit::CheckListBox* CriteriaList;
    toolkit::GroupBox* Grouping;
    toolkit::Label* Label7;
    toolkit::SpinEdit* IntervalsCount;
    toolkit::Button* OwnersPoints;
    toolkit::RadioGroup* SignificanceLevel;
    toolkit::Button* TestHypothesis;
    toolkit::OpenDialog* OpenSamplesDialog;

private:
    void FormCreate();
    void FormClose(toolkit::CloseAction& action);
    void OpenSamplesClick();
    void DeleteSamplesClick();
    void MarkAllSamplesClick();
    void SamplesListClickCheck();
    void CriteriaListClickCheck();
    void TestHypothesisClick();
    void ShowTableResults(ParametersSet* result, ParametersSet*& simulationRequest, ParametersSet*& tableResults);
    void ShowSimulatedResults(ParametersSet* simulated, ParametersSet* tableResults);

    std::unique_ptr<hypothesesui::HypothesisTestRun> run_;
    std::unique_ptr<hypothesesui::CheckProgress> progress_;
    std::unique_ptr<hypothesesui::ListedSamples> samples_;
    std::unique_ptr<ParametersSet> handedOver_;
};
