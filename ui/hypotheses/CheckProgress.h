#pragma once
// What a hypothesis-test window shows while its check runs off the GUI
// thread: the share of criteria tested in a status bar at its bottom, and
// "Отмена" beside its check button, which it disables meanwhile.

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
    // and a timer; shows every check the run starts until it ends.
    CheckProgress(toolkit::Form& form, HypothesisTestRun& run, toolkit::Button& check, int cancelLeft,
                  int cancelWidth = 100);

    toolkit::StatusBar* StatusBar;
    toolkit::Button* CancelCheck;

private:
    void Started();
    void Show(const std::string& text);
    void Ended(const std::string& text);

    HypothesisTestRun& run_;
    toolkit::Button& check_;
    toolkit::Timer* timer_;
};

}  // namespace hypothesesui
