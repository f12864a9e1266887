#pragma once
// The Shewhart control-chart dialog: for every checked sample and chart
// kind, one chart window of the sample's subgroups against the centre line
// and the limits. "Проверить" takes the limits from the normal law of the
// typed mean and deviation (normal-law layout) or from a simulation of the
// charts' statistics under the chosen law (arbitrary-law layout);
// "Проверить по стандарту" from the data with the Shewhart factors.
//
// Each dialog simulates under event names of its own, so that two dialogs
// simulating at once each get their own result; the individual-value chart
// is simulated on samples of one value, its statistic being that value.
// The chart windows are the dialog's children and close with it. While a
// simulation runs, its progress is in the status bar, the commands are
// disabled, and "Отмена" stops it.

#include <memory>
#include <string>
#include <vector>

#include "criteria/shewhart/ControlLimits.h"
#include "tasks/EventDispatcher.h"
#include "ui/analysis/CardsDrawForm.h"
#include "ui/analysis/SimpleCardsLists.h"

class CriterionBase;
class ParametersSet;
class TaskSimulator;

namespace toolkit {
class Edit;
class LabeledEdit;
class StatusBar;
class Timer;
}  // namespace toolkit

namespace analysisui {

class TSimpleCardsForm : public TSampleLawListsForm, public IHandler {
public:
    explicit TSimpleCardsForm(toolkit::Form* owner = nullptr);
    ~TSimpleCardsForm() override;

    // A new dialog shown modeless; the arbitrary-law layout with `arbitrary`.
    static TSimpleCardsForm* Open(toolkit::Form* owner, bool arbitrary);

    // Shows the law box in place of the mean and deviation; before the
    // first show.
    void UseArbitraryLaw();
    bool NormalLayout() const { return normalLayout_; }

    // The chart windows open now, in opening order.
    const std::vector<TCardsDrawForm*>& Charts() const { return charts_; }
    // The event names of this dialog's simulations.
    const std::string& EventName() const { return eventName_; }
    bool Simulating() const { return !runs_.empty(); }

    void Handle(const std::string& event, Task* sender) override;

    toolkit::Button* DeleteAllSamples;
    toolkit::Edit* MeanValue;
    toolkit::Label* MeanLabel;
    toolkit::Edit* DispersionValue;
    toolkit::Label* DispersionLabel1;
    toolkit::Label* DispersionLabel2;
    toolkit::Label* VolumeLabel;
    toolkit::SpinEdit* Volume;
    toolkit::GroupBox* GroupBox1;
    toolkit::LabeledEdit* UEG;
    toolkit::LabeledEdit* UWG;
    toolkit::Label* CardsLabel;
    toolkit::CheckListBox* CardsList;
    toolkit::Button* TestHypothesis;
    toolkit::Button* TestHypothesisStan;
    toolkit::Button* CancelSimulation;
    toolkit::StatusBar* StatusBar1;
    toolkit::Timer* ProgressTimer;

protected:
    void OpenSamplesClick() override;

private:
    struct Run;

    void FormCreate();
    void FormClose(toolkit::CloseAction& action);
    void DeleteAllSamplesClick();
    void TestHypothesisClick();
    void TestHypothesisStanClick();
    void StartLimitSimulation(double pControl, double pWarning);
    // All runs back: the charts of every checked sample.
    void ShowSimulatedCharts();
    void ShowCard(const CardInfo& card);
    void ChildFormClose(TCardsDrawForm* chart, toolkit::CloseAction& action);
    void EnableControls();
    // The commands and the inputs a simulation was started with.
    void SetCommandsEnabled(bool enabled);
    void ShowProgress();
    void CancelSimulationClick();
    void StopSimulations();

    // The checked kinds, in list order.
    std::vector<int> CheckedKinds() const;
    // The record of a chart of the sample's values with the limits.
    CardInfo MakeCard(int kind, const std::vector<double>& values, int n, const shewhart::ControlLimits& limits);
    // The samples of the checked lines, in list order.
    std::vector<Sample*> CheckedSamples() const;
    // The message box of the dialog's input errors; the controls enabled.
    void Refuse(const std::string& text);

    // The prototypes of the chart kinds' criteria, item by item.
    std::vector<std::unique_ptr<CriterionBase>> prototypes_;
    std::vector<TCardsDrawForm*> charts_;
    bool normalLayout_ = true;
    std::string eventName_;
    bool registered_ = false;
    // The simulations of the last "Проверить": one per sample size.
    std::vector<std::unique_ptr<Run>> runs_;
    // What the running simulation was started with.
    std::vector<int> simulatedKinds_;
    std::string simulatedLaw_;
    int simulatedSize_ = 0;
    double simulatedControl_ = 0;
    double simulatedWarning_ = 0;
    // Posted calls of a deleted dialog do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analysisui
