#pragma once
// The several-sample test windows with a parametric and a distribution-free
// list of criteria of one category: homogeneity of means, of variances, and
// trend detection. They share the sample controls, the law of the
// parametric criteria chosen behind "Параметры", and the run: a request per
// press of "Проверить" through a TaskSim, whose result windows are handed
// the latest request. Each window adds its own checks and keys.

#include <memory>
#include <string>

#include "ui/toolkit/Form.h"

class ParametersSet;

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
}  // namespace toolkit

namespace hypothesesui {

class CheckProgress;
class HypothesisTestRun;
class ListedSamples;

class TwoListsTestForm : public toolkit::Form {
public:
    ~TwoListsTestForm() override;

    // Lists the samples of the set's "SamplesList" (attached: the set must
    // outlive their use), none checked.
    void SetSamples(ParametersSet* set);
    // As SetSamples, and the window frees the set with its samples when it goes.
    void TakeSamples(std::unique_ptr<ParametersSet> set);

    HypothesisTestRun& Run() { return *run_; }

    toolkit::GroupBox* SamplesBox;
    toolkit::PictureButton* OpenSamples;
    toolkit::Button* DeleteSamples;
    toolkit::CheckBox* MarkAllSamples;
    toolkit::HeaderControl* SamplesHeader;
    toolkit::HeaderControl* SizeHeader;
    toolkit::CheckListBox* SamplesList;
    toolkit::Memo* SampleSizes;
    toolkit::GroupBox* CriteriaBox;
    toolkit::Label* ParametricCriteriaLabel;
    toolkit::CheckListBox* ParametricCriteriaList;
    toolkit::Label* NonParametricCriteriaLabel;
    toolkit::CheckListBox* NonParametricCriteriaList;
    toolkit::Label* TextDistribution;
    toolkit::Button* TestParametersButton;
    toolkit::Button* TestHypothesis;
    toolkit::OpenDialog* OpenSamplesDialog;

protected:
    // `nameBase` names the window ("_1" and so on after it while one is
    // open). The derived window lays the controls out and ends its
    // constructor with FinishCreate(). With `samplesRule` a check of the
    // samples withdraws the criteria that take fewer samples.
    TwoListsTestForm(toolkit::Form* owner, const std::string& nameBase, int category, bool samplesRule);

    // The checks before a request; each failure shows its box and moves
    // the focus. The default: two samples and a criterion.
    virtual bool CheckInput();
    // A check mark of either criteria list changed.
    virtual void CriteriaChanged() {}
    // The window's keys after "sampleVolumeList"; a value that does not
    // read throws the conversion error before anything is registered.
    virtual void AddOwnKeys(ParametersSet&) {}
    // Just before the task starts on the finished request.
    virtual void BeforeStart() {}

    int CheckedCriteria() const;
    // Whether a checked item of the list (both lists when null) declares the key.
    bool CheckedDeclare(const std::string& key, const toolkit::CheckListBox* list = nullptr) const;

    std::unique_ptr<ListedSamples> samples_;

private:
    void FormCreate();
    void FormClose(toolkit::CloseAction& action);
    void OpenSamplesClick();
    void DeleteSamplesClick();
    void MarkAllSamplesClick();
    void SamplesListClickCheck();
    void TestParametersButtonClick();
    void TestHypothesisClick();
    void ShowTableResults(ParametersSet* result, ParametersSet*& simulationRequest, ParametersSet*& tableResults);
    void ShowSimulatedResults(ParametersSet* simulated, ParametersSet* tableResults);

    int category_;
    bool samplesRule_;
    std::unique_ptr<HypothesisTestRun> run_;
    std::unique_ptr<CheckProgress> progress_;
    std::unique_ptr<ParametersSet> handedOver_;
};

// A form name not taken by an open window: the base, else base_1, base_2...
std::string FreeTestFormName(const std::string& base);

}  // namespace hypothesesui
