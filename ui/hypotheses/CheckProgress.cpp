/*
 * Adds a status bar, a cancel button and a polling timer to a window and ties them to a test run.
 * The run's callbacks switch between the busy and idle states, and while busy the timer asks the
 * run for its progress. Both ways of ending lead to Ended.
 */
#include "ui/hypotheses/CheckProgress.h"

#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/Timer.h"
#include "ui/toolkit/ToolBars.h"

namespace hypothesesui {

CheckProgress::CheckProgress(toolkit::Form& form, HypothesisTestRun& run, toolkit::Button& check, int cancelLeft,
                             int cancelWidth)
    : run_(run), check_(check) {
    StatusBar = new toolkit::StatusBar(&form, "StatusBar");
    StatusBar->AddPanel(form.ClientWidth());
    // The form grows by the bar's height, so the client area above it keeps its size.
    form.SetClientSize(form.ClientWidth(), form.ClientHeight() + StatusBar->Height());
    CancelCheck = new toolkit::Button(check.Parent(), "CancelCheck", "Отмена");
    CancelCheck->SetBounds(cancelLeft, check.Top(), cancelWidth, check.Height());
    CancelCheck->SetHint("Прервать проверку");
    CancelCheck->SetEnabled(false);
    CancelCheck->OnClick = [this] { CancelClick(); };
    timer_ = new toolkit::Timer(&form, "CheckTimer");
    timer_->SetInterval(200);
    timer_->OnTimer = [this] { Tick(); };
    // Takes over these four callbacks of the run. They capture this object, so it must live as
    // long as they can be called.
    run_.OnCheckStarted = [this] { Started(); };
    run_.OnCheckEnded = [this] { Ended(std::string()); };
    run_.OnSimulationStarted = [this] { SimulationStarted(); };
    run_.OnSimulationEnded = [this](bool stopped) { Ended(stopped ? kSimulationStopped : std::string()); };
}

void CheckProgress::Started() {
    check_.SetEnabled(false);
    CancelCheck->SetHint("Прервать проверку");
    CancelCheck->SetEnabled(true);
    timer_->SetEnabled(true);
    // Shows the first percentage without waiting 200 ms for the timer.
    Tick();
}

// The check button stays: a new check ends the simulation, as before.
void CheckProgress::SimulationStarted() {
    CancelCheck->SetHint("Прервать моделирование");
    CancelCheck->SetEnabled(true);
    timer_->SetEnabled(true);
    Tick();
}

// Cuts the percentage to a whole number, so 37.9 shows as 37. When nothing runs, the text stays.
void CheckProgress::Tick() {
    if (run_.Checking())
        Show("Проверка: выполнено " + std::to_string(static_cast<int>(run_.CheckProgress())) + "%");
    else if (run_.Simulating())
        Show("Моделирование: выполнено " + std::to_string(static_cast<int>(run_.SimulationProgress())) + "%");
}

void CheckProgress::CancelClick() {
    if (run_.Checking()) {
        run_.CancelCheck();
        // Called after the cancel so that this message is the text left in the bar.
        Ended("Проверка прервана");
    } else if (run_.Simulating()) {
        run_.StopSimulation();  // its end shows that it was stopped
    }
}

void CheckProgress::Show(const std::string& text) { StatusBar->SetPanelText(0, text); }

void CheckProgress::Ended(const std::string& text) {
    timer_->SetEnabled(false);
    CancelCheck->SetEnabled(false);
    check_.SetEnabled(true);
    Show(text);
}

}  // namespace hypothesesui
