#pragma once
// The window of a one-sample hypothesis test: a sample list, two parameter
// edits, the criteria of one category with their extra parameters, and
// "Проверить!", which builds a request per press, runs it through a TaskSim,
// shows the table-based results in the result window, where the user may
// ask for simulation, and later the simulated results. The normality,
// exponentiality, uniformity and mean-and-variance windows differ only in
// their category, their edits and the law (and sample) they send.

#include <memory>
#include <string>

#include "params/ParametersSet.h"
#include "ui/toolkit/Form.h"

class Distribution;
class Sample;

namespace hypothesesui {
class CheckProgress;
class HypothesisTestRun;
}  // namespace hypothesesui

namespace toolkit {
class Button;
class CheckBox;
class CheckListBox;
class ComboBox;
class Edit;
class Label;
class OpenDialog;
class PictureButton;
class StaticText;
class ValueListEditor;
}  // namespace toolkit

namespace hypothesesui {

// What a window sends besides the criteria and the event names.
struct OneSampleHypothesis {
    // The sample to send in place of the current one (owned), or null.
    std::unique_ptr<Sample> sample;
    // The hypothetical law, taken over by the request.
    Distribution* law = nullptr;
    // Keys of the window's own, put in before the criteria's extra parameters.
    ParametersSet extraKeys;
};

class OneSampleTestForm : public toolkit::Form {
public:
    ~OneSampleTestForm() override;

    // The window's run: its event names, task and latest request.
    HypothesisTestRun& Run() { return *run_; }

    toolkit::PictureButton* LoadSampl;
    toolkit::ComboBox* SampleList;
    toolkit::Button* CleanSamplList;
    toolkit::StaticText* Title;
    toolkit::Label* Label3;
    toolkit::Label* Label5;
    toolkit::CheckBox* CheckAll;
    toolkit::CheckListBox* CriterionCheckListBox;
    toolkit::ValueListEditor* ValuesList;
    toolkit::Button* Check;
    toolkit::OpenDialog* OpenSample;

protected:
    // `nameBase` names the window ("_1" and so on after it when one is open);
    // the two edits are named firstEdit and secondEdit with their labels'
    // captions and initial texts. The derived window ends its constructor
    // with FinishCreate().
    OneSampleTestForm(toolkit::Form* owner, const std::string& nameBase, int category, const std::string& label3,
                      const std::string& firstEdit, const std::string& firstText, const std::string& label5,
                      const std::string& secondEdit, const std::string& secondText);

    // The law (and sample, and keys) of a request on the current sample,
    // read from the edits before anything is registered; false sends
    // nothing. A text that is no number throws the conversion error.
    virtual bool MakeHypothesis(Sample& current, OneSampleHypothesis& hypothesis) = 0;

    // The two edits of the parameter row.
    toolkit::Edit* FirstValue = nullptr;
    toolkit::Edit* SecondValue = nullptr;
    int Category;

    // The registry's current sample, when it is one of its records.
    static Sample* RegisteredCurrentSample();

    void FormShow();
    void FormClose(toolkit::CloseAction& action);
    void FormDestroy();
    void LoadSamplClick();
    void SampleListChange();
    void CleanSamplListClick();
    void CriterionCheckListBoxClickCheck();
    void CheckAllClick();
    void ValuesListEnter();
    void ValuesListExit();
    void ValuesListValidate(int col, int row, const std::string& key, const std::string& value);
    void CheckClick();

    // The registry's samples, the current one selected.
    void FillSampleList();
    void ShowCurrentTitle();
    void ShowTableResults(ParametersSet* result, ParametersSet*& simulationRequest, ParametersSet*& tableResults);
    void ShowSimulatedResults(ParametersSet* simulated, ParametersSet* tableResults);

    std::unique_ptr<HypothesisTestRun> run_;
    std::unique_ptr<CheckProgress> progress_;
    ParametersSet* CriteriaParameters = nullptr;
    std::string EnteredValue;
    // The sample registry's change number when the list was filled.
    unsigned long listedSamples_ = 0;
    bool updatingCheckAll_ = false;
};

}  // namespace hypothesesui
