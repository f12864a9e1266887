#pragma once
// What the study windows of the workbench share: a run on the GUI thread that
// keeps the window answering, and the critical value of a law text.

#include <functional>
#include <string>
#include <vector>

#include "models/SEM.h"

namespace toolkit {
class Control;
class ProgressBar;
}  // namespace toolkit

namespace modelsui {

// A study run from a window's button: its inputs disabled for the run, so a
// second run never starts inside the first; the gauge at the samples done;
// pending messages handled after each sample, so that a click on "Отмена"
// arrives and stops the run.
class StudyRun {
public:
    StudyRun(toolkit::ProgressBar* gauge, std::vector<toolkit::Control*> inputs);
    bool Running() const { return running_; }
    // Asks a running study to stop after its current sample.
    void Cancel() { cancelled_ = running_; }
    // Runs body with the progress callback to hand to the study; the inputs
    // come back and the gauge goes to 0 however body ends (exceptions pass).
    void Run(const std::function<void(const SEM::StudyProgress&)>& body);

private:
    toolkit::ProgressBar* gauge_;
    std::vector<toolkit::Control*> inputs_;
    bool running_ = false;
    bool cancelled_ = false;
};

// The critical value of a level a: the quantile at 1 - a of the law a text
// names (a law text or a registered law's name). A text that gives no law,
// or an a that is no number strictly between 0 and 1, throws ModelError.
double CriticalValue(const std::string& lawText, const std::string& levelText);

// The F law of the forecast bounds for n observations, d1 = nEnd and
// d2 = n - K - nEnd + 1; the empty text when d2 < 1.
std::string ForecastLawText(const SEM& model, int n);

}  // namespace modelsui
