#pragma once
// What a hypothesis-test window shows while its check runs off the GUI
// thread: the share of criteria tested in a status bar at its bottom, and
// "Отмена" beside its check button, which it disables meanwhile. While the
// simulation asked for in the result window runs, the same status bar shows
// the share of its jobs done and "Отмена" stops it.

#include <string>

namespace toolkit {
class Button;
class Form;
class StatusBar;
class Timer;
}  // namespace toolkit

namespace hypothesesui {

class HypothesisTestRun;

class CheckProgress {
public:
    // Adds the status bar "StatusBar" (the window grows by its height), the
    // button "CancelCheck" in the check button's row from `cancelLeft` on,
    // and a timer; shows every check and simulation the run starts until it
    // ends.
    CheckProgress(toolkit::Form& form, HypothesisTestRun& run, toolkit::Button& check, int cancelLeft,
                  int cancelWidth = 100);

    toolkit::StatusBar* StatusBar;
    toolkit::Button* CancelCheck;

    // The status of a simulation that ended stopped before its end.
    static constexpr char kSimulationStopped[] = "Моделирование прервано до завершения";

private:
    void Started();
    void SimulationStarted();
    void Tick();
    void CancelClick();
    void Show(const std::string& text);
    void Ended(const std::string& text);

    HypothesisTestRun& run_;
    toolkit::Button& check_;
    toolkit::Timer* timer_;
};

}  // namespace hypothesesui
