#pragma once
// The laws of sample characteristics (kurtosis, range, skewness, coefficient
// of variation, standard deviation) on samples of size n from the chosen
// law, simulated by the task engine and shown as empirical distribution
// functions in the graph window. Each dialog simulates under an event name
// of its own; while it simulates, its progress is in the status bar, the
// commands are disabled, and "Отмена" stops it.

#include <memory>
#include <string>
#include <vector>

#include "tasks/EventDispatcher.h"
#include "ui/analysis/SimpleCardsLists.h"

class CriterionBase;
class TaskSimulator;

namespace toolkit {
class StatusBar;
class Timer;
}

namespace analysisui {

class TCharacteristicsForm : public TSampleLawListsForm, public IHandler {
public:
    explicit TCharacteristicsForm(toolkit::Form* owner = nullptr);
    ~TCharacteristicsForm() override;

    static TCharacteristicsForm* Open(toolkit::Form* owner);

    const std::string& EventName() const { return eventName_; }
    bool Simulating() const { return simulator_ != nullptr; }

    void Handle(const std::string& event, Task* sender) override;

    toolkit::Label* CardsLabel;
    toolkit::CheckListBox* CardsList1;
    toolkit::Label* VolumeLabel;
    toolkit::SpinEdit* Volume;
    toolkit::Button* TestHypothesis;
    toolkit::Button* CancelSimulation;
    toolkit::StatusBar* StatusBar1;
    toolkit::Timer* ProgressTimer;

private:
    void FormClose(toolkit::CloseAction& action);
    void TestHypothesisClick();
    void StartSimulation();
    void EnableControls();
    // The commands and the inputs a simulation is started with.
    void SetCommandsEnabled(bool enabled);
    void ShowProgress();
    void CancelSimulationClick();
    void StopSimulation();

    std::vector<std::unique_ptr<CriterionBase>> prototypes_;
    std::string eventName_;
    TaskSimulator* simulator_ = nullptr;
    int simulatedNumber_ = 0;
    // The captions of the characteristics simulated, in order.
    std::vector<std::string> simulated_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analysisui
