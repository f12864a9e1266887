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
    form.SetClientSize(form.ClientWidth(), form.ClientHeight() + StatusBar->Height());
    CancelCheck = new toolkit::Button(check.Parent(), "CancelCheck", "Отмена");
    CancelCheck->SetBounds(cancelLeft, check.Top(), cancelWidth, check.Height());
    CancelCheck->SetHint("Прервать проверку");
    CancelCheck->SetEnabled(false);
    CancelCheck->OnClick = [this] {
        run_.CancelCheck();
        Ended("Проверка прервана");
    };
    timer_ = new toolkit::Timer(&form, "CheckTimer");
    timer_->SetInterval(200);
    timer_->OnTimer = [this] {
        Show("Проверка: выполнено " + std::to_string(static_cast<int>(run_.CheckProgress())) + "%");
    };
    run_.OnCheckStarted = [this] { Started(); };
    run_.OnCheckEnded = [this] { Ended(std::string()); };
}

void CheckProgress::Started() {
    check_.SetEnabled(false);
    CancelCheck->SetEnabled(true);
    timer_->SetEnabled(true);
    timer_->OnTimer();
}

void CheckProgress::Show(const std::string& text) { StatusBar->SetPanelText(0, text); }

void CheckProgress::Ended(const std::string& text) {
    timer_->SetEnabled(false);
    CancelCheck->SetEnabled(false);
    check_.SetEnabled(true);
    Show(text);
}

}  // namespace hypothesesui
