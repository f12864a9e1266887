#pragma once
// The normality test of one sample against a normal law of a given shift
// and scale, with the criteria of the normality category: the model of the
// hypothesis-test windows. It builds a request per "Проверить!", runs it
// through a TaskSim, shows the table-based results in the result window,
// where the user may ask for simulation, and later the simulated results.
// A new window at every press of the main window's item, modeless, freed
// when closed.

#include <memory>
#include <string>

#include "ui/toolkit/Form.h"

class ParametersSet;

namespace testsui {
class HypothesisTestRun;
}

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

class TNormalityCriterianForm : public toolkit::Form {
public:
    explicit TNormalityCriterianForm(toolkit::Form* owner = nullptr);
    ~TNormalityCriterianForm() override;

    // Made, shown modeless and freed on closing: the main window's item.
    static TNormalityCriterianForm* Open(toolkit::Form* owner);

    // The window's run: its event names, task and latest request.
    testsui::HypothesisTestRun& Run() { return *run_; }

    toolkit::PictureButton* LoadSampl;
    toolkit::ComboBox* SampleList;
    toolkit::Button* CleanSamplList;
    toolkit::StaticText* Title;
    toolkit::Label* Label3;
    toolkit::Edit* MeanValue;
    toolkit::Label* Label5;
    toolkit::Edit* DispersionValue;
    toolkit::CheckBox* CheckAll;
    toolkit::CheckListBox* CriterionCheckListBox;
    toolkit::ValueListEditor* ValuesList;
    toolkit::Button* Check;
    toolkit::OpenDialog* OpenSample;

    // The category whose criteria the list offers.
    static constexpr int kCategory = 0;

private:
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

    std::unique_ptr<testsui::HypothesisTestRun> run_;
    ParametersSet* CriteriaParameters = nullptr;
    std::string EnteredValue;
    // The sample registry's change number when the list was filled.
    unsigned long listedSamples_ = 0;
    bool updatingCheckAll_ = false;
};
