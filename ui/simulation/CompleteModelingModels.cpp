// The study window's model buttons and its hidden trial run.
//
// The buttons tie a study to the current model of equations or of time
// series: the first of a group opens the workbench's list of models, the
// second its settings window, whose settings then go into the criteria's
// extra parameters, the sample size and, as the laws to simulate, the noise
// laws of the model's equations. The workbench windows are found through
// the window table; a button whose window is not registered stays disabled.
//
// The trial run takes the study's job set straight to a task chain of its
// own, without the queue; "Уничтожить" stops it and waits a little while
// letting messages through. A chain that does not end within the waits is
// parked until it does: it is never deleted under its running thread.

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "distributions/Distribution.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/TSM.h"
#include "models/TSM_Manager.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "tasks/Task.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "tasks/TaskThread.h"
#include "tasks/TaskThreadManager.h"
#include "ui/shell/WindowTable.h"
#include "ui/simulation/CompleteModelingForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace simui {

namespace {

// The workbench's windows, by their names in the window table.
constexpr char kModelList[] = "N38";
constexpr char kSeriesList[] = "TSMFormMainList";
constexpr char kModelSettings[] = "FormModelingParameters";
constexpr char kSeriesSettings[] = "TSMFormModParameters";

constexpr int kTrialAttempts = 300;
constexpr int kTrialWait = 100;

// The trial chain of the process, used on the GUI thread only.
TaskThread* g_trial = nullptr;
// Chains that did not end when destroyed; deleted once they have.
std::vector<TaskThread*> g_parked;

void DisposeEndedParked() {
    for (auto it = g_parked.begin(); it != g_parked.end();) {
        if ((*it)->IsRunning()) {
            ++it;
        } else {
            delete *it;
            it = g_parked.erase(it);
        }
    }
}

bool OpenWorkbenchWindow(const char* item, Form& owner) {
    const shellui::WindowOpener* open = shellui::FindWindowItem(item);
    if (open == nullptr) return false;
    (*open)(owner);
    return true;
}

}  // namespace

TaskThread* TrialThread() { return g_trial; }
std::size_t ParkedTrialThreads() { return g_parked.size(); }

}  // namespace simui

void TCompleteModelingFormF::AddModelControls() {
    const int top = 640;
    GroupBox1 = new GroupBox(this, "GroupBox1", "Модели в виде СОУ");
    GroupBox1->SetBounds(8, top, 480, 54);
    Button8 = new Button(GroupBox1, "Button8", "Задать модель");
    Button8->SetBounds(8, 20, 150, 26);
    Button8->OnClick = [this] { Button8Click(); };
    Button9 = new Button(GroupBox1, "Button9", "Параметры моделирования");
    Button9->SetBounds(166, 20, 190, 26);
    Button9->OnClick = [this] { Button9Click(); };
    GroupBox2 = new GroupBox(this, "GroupBox2", "Модели временных рядов");
    GroupBox2->SetBounds(496, top, 476, 54);
    Button2 = new Button(GroupBox2, "Button2", "Задать модель");
    Button2->SetBounds(8, 20, 150, 26);
    Button2->OnClick = [this] { Button2Click(); };
    Button4 = new Button(GroupBox2, "Button4", "Параметры моделирования");
    Button4->SetBounds(166, 20, 190, 26);
    Button4->OnClick = [this] { Button4Click(); };
    Button1 = new Button(this, "Button1", "Без самоуничтожения");
    Button3 = new Button(this, "Button3", "Уничтожить");
    for (Button* b : {Button1, Button3}) {
        b->SetVisible(false);
        b->SetHint("Ну собственно поджигаю...");
        b->SetHelpContext(49);
    }
    Button1->OnClick = [this] { Button1Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    OnShow = [this] { ShowModelCaptions(); };
}

void TCompleteModelingFormF::ShowModelCaptions() {
    // A workbench window registered after the study window was made is
    // offered from the next showing on.
    Button8->SetEnabled(shellui::FindWindowItem(simui::kModelList) != nullptr);
    Button2->SetEnabled(shellui::FindWindowItem(simui::kSeriesList) != nullptr);
    Button9->SetEnabled(shellui::FindWindowItem(simui::kModelSettings) != nullptr);
    Button4->SetEnabled(shellui::FindWindowItem(simui::kSeriesSettings) != nullptr);
    if (const SEM* model = SEM_Manager::Instance()->CurrentModel())
        GroupBox1->SetCaption("Модели в виде СОУ - Текущая: " + model->Name());
}

void TCompleteModelingFormF::Button8Click() {
    if (!simui::OpenWorkbenchWindow(simui::kModelList, *this)) return;
    if (const SEM* model = SEM_Manager::Instance()->CurrentModel())
        GroupBox1->SetCaption("Модели в виде СОУ - Текущая: " + model->Name());
}

void TCompleteModelingFormF::Button2Click() {
    if (!simui::OpenWorkbenchWindow(simui::kSeriesList, *this)) return;
    if (const TSM* model = TSM_Manager::Instance()->CurrentModel())
        GroupBox2->SetCaption("Модели временных рядов - Текущая: " + model->Name());
}

void TCompleteModelingFormF::TakeModelSettings(const SEM& model, int volume,
                                               const std::vector<std::pair<std::string, std::string>>& values) {
    Volume->SetValue(volume);
    for (int row = 1; row <= ValuesList->DataRows(); ++row) {
        const std::string key = ParameterKey(ValuesList->Key(row));
        for (const auto& [name, text] : values)
            if (key == name) ValuesList->SetCells(1, row, text);
    }
    // The rows go into the job set as a start reads them; a cell that is no
    // number is told and keeps the set's value, and no law is added then.
    if (!JobSet_ || !ApplyValuesList()) return;
    for (const Error* item : model.NoiseItems())
        if (item != nullptr && item->Law() != nullptr)
            AddDistribution(const_cast<Distribution*>(item->Law()), Volume->Value());
}

void TCompleteModelingFormF::Button9Click() {
    if (SEM_Manager::Instance()->CurrentModel() == nullptr) return;
    if (!simui::OpenWorkbenchWindow(simui::kModelSettings, *this)) return;
    // The settings window may have changed the models: read the current one again.
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (model == nullptr) return;
    const ModelingParam p = model->GetModelingParameters();
    TakeModelSettings(*model, p.simN + p.depth,
                      {{ParamKey::estreduceform, ToString(p.estReduceForm)},
                       {ParamKey::method, p.method},
                       {ParamKey::tau, ToString(p.depth)},
                       {ParamKey::xi1, ToString(p.xi1)},
                       {ParamKey::xi2, ToString(p.xi2)}});
}

void TCompleteModelingFormF::Button4Click() {
    if (TSM_Manager::Instance()->CurrentModel() == nullptr) return;
    if (!simui::OpenWorkbenchWindow(simui::kSeriesSettings, *this)) return;
    const TSM* model = TSM_Manager::Instance()->CurrentModel();
    if (model == nullptr) return;
    const ModParam p = model->GetModelingParameters();
    TakeModelSettings(*model, p.modN, {{ParamKey::method, p.modMethod}});
}

void TCompleteModelingFormF::Button1Click() {
    simui::DisposeEndedParked();
    if (!JobSet_ || !JobSet_->Has(ParamKey::DistributionsList)) return;
    // A running trial is never set up again: the press is ignored.
    if (simui::g_trial != nullptr && simui::g_trial->IsRunning()) return;
    if (!FillJobParameters(true) || !AcceptableRequest()) return;
    if (simui::g_trial == nullptr) {
        simui::g_trial = new TaskThread(new TaskThreadManager(new TaskGenerator(new TaskMath)));
        auto* threshold = new LogConfig;
        threshold->SetLevel(2);
        Task::SetLogConfig(simui::g_trial, threshold);
        Task::SetOwnsLogConfig(simui::g_trial);
    }
    simui::g_trial->Setup(JobSet_);
    if (!simui::g_trial->IsRunning()) simui::g_trial->Start();
}

void TCompleteModelingFormF::Button3Click() {
    simui::DisposeEndedParked();
    TaskThread* trial = simui::g_trial;
    if (trial == nullptr) return;
    // Other handlers may run while the messages are let through: the
    // pointer is cleared first, so none of them meets a chain going away.
    simui::g_trial = nullptr;
    trial->Stop();
    // A wait reports the end only of a chain that was still running when it
    // began: after an ended trial every attempt is made and logged.
    auto wait = [trial] { return trial->IsRunning() ? trial->Wait(simui::kTrialWait) : 0; };
    int ended = wait();
    for (int attempt = 0; attempt < simui::kTrialAttempts && !ended; ++attempt) {
        if (Application* app = Application::Instance()) app->ProcessMessages();
        Logger::Instance()->Log(" Счет завершен " + ToString(ended) + "  попытка " + ToString(attempt));
        ended = wait();
    }
    if (trial->IsRunning())
        simui::g_parked.push_back(trial);
    else
        delete trial;
}
