/*
 * Runs the trend criteria on exactly one checked sample. The base class builds the window,
 * collects the request and shows the results. The overrides here replace its rule of at least two
 * samples and put a time-series model in place just before the task starts.
 */
#include "ui/hypotheses/TrendDetectionForm.h"

#include "models/TSM_Manager.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/ListedSamples.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("TrendDetection",
                                             [](Form& mainWindow) { TTrendDetectionForm::Open(&mainWindow); });

constexpr int kCategory = 10;

}  // namespace

TTrendDetectionForm::TTrendDetectionForm(Form* owner)
    : TwoListsTestForm(owner, "TrendDetectionForm", kCategory, false) {
    SetCaption("Проверка на отсутствие тренда");
    FinishCreate();
}

TTrendDetectionForm* TTrendDetectionForm::Open(Form* owner) {
    auto* form = new TTrendDetectionForm(owner);
    form->Show();
    return form;
}

// The conditions are tried in order, so one press shows one message. The focus goes to the
// criteria only when the sample count is already right.
bool TTrendDetectionForm::CheckInput() {
    const int samples = samples_->CheckedCount();
    const char* error = samples == 0             ? "Отметьте выборку!"
                        : samples > 1            ? "Выбрано более одной выборки!"
                        : CheckedCriteria() == 0 ? "Ни одного критерия не выбрано!"
                                                 : nullptr;
    if (!error) return true;
    MessageBox(error, "Ошибка", mbOK | miError);
    if (samples == 1)
        ParametricCriteriaList->SetFocus();
    else
        SamplesList->SetFocus();
    return false;
}

void TTrendDetectionForm::BeforeStart() {
    // The models' workbench expects a time-series model: the window keeps
    // one of its own registered rather than adding one per run.
    TSM_Manager* models = TSM_Manager::Instance();
    // model_ is null on the first run; the pointer returned then is handed back on each later one.
    model_ = models->KeepDefaultModel(model_);
    models->SetCurrent(1);
}
