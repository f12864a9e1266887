#pragma once
// Whether the law of one sample is symmetric about its median: the
// distances from the median of the observations below it and of those
// above it make two samples, whose laws are tested for homogeneity with the
// distribution-free criteria of the laws category.

#include <memory>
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

// The two samples of distances from the median of `source`, nearest first:
// "Sample1" below the median, "Sample2" above it (the middle observation of
// an odd count in neither). New, exact, unregistered. The source must have
// one record per observation.
void MakeMedianDistances(const Sample& source, Sample*& lower, Sample*& upper);

class TSimmetrHomogenDistrForm : public toolkit::Form {
public:
    explicit TSimmetrHomogenDistrForm(toolkit::Form* owner = nullptr);
    ~TSimmetrHomogenDistrForm() override;

    static TSimmetrHomogenDistrForm* Open(toolkit::Form* owner);

    // Exactly one checked sample; else an error box and the focus on the list.
    bool CheckOneSample();

    hypothesesui::HypothesisTestRun& Run() { return *run_; }

    toolkit::GroupBox* SamplesBox;
    toolkit::PictureButton* OpenSamples;
    toolkit::Button* DeleteSamples;
    toolkit::CheckBox* MarkAllSamples;
    toolkit::HeaderControl* SamplesHeader;
    toolkit::HeaderControl* SizeHeader;
    toolkit::CheckListBox* SamplesList;
    toolkit::Memo* SampleSizes;
    toolkit::RadioGroup* SignificanceLevel;
    toolkit::GroupBox* CriteriaBox;
    toolkit::CheckListBox* CriteriaList;
    toolkit::GroupBox* Grouping;
    toolkit::Label* Label7;
    toolkit::SpinEdit* IntervalsCount;
    toolkit::Button* OwnersPoints;
    toolkit::Button* TestHypothesis;
    toolkit::OpenDialog* OpenSamplesDialog;

private:
    void FormCreate();
    void FormClose(toolkit::CloseAction& action);
    void OpenSamplesClick();
    void DeleteSamplesClick();
    void MarkAllSamplesClick();
    void CriteriaListClickCheck();
    void TestHypothesisClick();
    void ShowTableResults(ParametersSet* result, ParametersSet*& simulationRequest, ParametersSet*& tableResults);
    void ShowSimulatedResults(ParametersSet* simulated, ParametersSet* tableResults);

    std::unique_ptr<hypothesesui::HypothesisTestRun> run_;
    std::unique_ptr<hypothesesui::CheckProgress> progress_;
    std::unique_ptr<hypothesesui::ListedSamples> samples_;
};
