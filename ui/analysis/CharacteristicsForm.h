#pragma once
// The laws of sample characteristics (kurtosis, range, skewness, coefficient
// of variation, standard deviation) on samples of size n from the chosen
// law, simulated by the task engine and shown as empirical distribution
// functions in the graph window. Each dialog simulates under an event name
// of its own.

#include <memory>
#include <string>
#include <vector>

#include "tasks/EventDispatcher.h"
#include "ui/analysis/SimpleCardsLists.h"

class CriterionBase;
class TaskSimulator;

namespace toolkit {
class StatusBar;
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
    toolkit::StatusBar* StatusBar1;

private:
    void FormClose(toolkit::CloseAction& action);
    void TestHypothesisClick();
    void StartSimulation();
    void EnableControls();
    void StopSimulation();

    std::vector<std::unique_ptr<CriterionBase>> prototypes_;
    std::string eventName_;
    TaskSimulator* simulator_ = nullptr;
    // The captions of the characteristics simulated, in order.
    std::vector<std::string> simulated_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analysisui
