/*
 * Simulates the distribution of chosen sample characteristics under the current law and shows the
 * results in a graph window. TestHypothesisClick checks the choices and locks the controls,
 * StartSimulation configures a simulator and registers the window for its event, and Handle
 * collects the samples when that event arrives. Simulator_ is non-null just while a run is
 * pending, and the cancel, close and destruction paths all end it through StopSimulation. Work
 * that must not happen inside the event handler, such as deleting the simulator or opening a modal
 * window, is posted to the GUI thread.
 */
#include "ui/analysis/CharacteristicsForm.h"

#include <atomic>
#include <initializer_list>

#include "criteria/framework/CriterionBase.h"
#include "criteria/shewhart/DeviationCharacteristics.h"
#include "criteria/shewhart/KurtosisCharacteristics.h"
#include "criteria/shewhart/RangeCharacteristics.h"
#include "criteria/shewhart/SkewnessCharacteristics.h"
#include "criteria/shewhart/VariationCharacteristics.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "tasks/TaskSimulator.h"
#include "ui/graph/UGraphForm.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/Timer.h"
#include "ui/toolkit/ToolBars.h"

using namespace toolkit;

namespace analysisui {

namespace {

// Constructing this object at program start registers the opening function; nothing in this code
// refers to it by name.
const shellui::WindowItemRegistrar registrar("N40", [](Form& main) { TCharacteristicsForm::Open(&main); });

struct CharacteristicItem {
    const char* item;
    const char* caption;  // of its simulated law in the graph
    CriterionBase* (*make)();
};

// Turns a criterion class into a plain function pointer, so that the table below can hold
// constructors of different types.
template <class C>
CriterionBase* Make() {
    return new C;
}

// The order is a shared index: row i of CardsList1, prototypes_[i] and kItems[i] must mean the
// same characteristic. The constructor fills the first two from this table, so add or reorder
// entries here and do not sort the list.
const CharacteristicItem kItems[] = {
    {"Коэффициент эксцесса", "Оценки эксцесса", Make<Criterion_KurtosisCharacteristics>},
    {"Коэффициент размаха", "Оценки размаха", Make<Criterion_RangeCharacteristics>},
    {"Коэффициент асимметрии", "Оценки асимметрии", Make<Criterion_SkewnessCharacteristics>},
    {"Коэффициент вариации", "Оценки вариации", Make<Criterion_VariationCharacteristics>},
    {"Ср.кв. отклонение", "Оценки среднеквадратичного отклонения", Make<Criterion_DeviationCharacteristics>},
};

std::string FreeFormName() {
    const std::string base = "CharacteristicsForm";
    Application* app = Application::Instance();
    if (!app || !app->FindForm(base)) return base;
    for (int i = 1;; ++i)
        if (!app->FindForm(base + "_" + std::to_string(i))) return base + "_" + std::to_string(i);
}

// Numbers start at 1 and are not reused while the program runs, unlike form names, so a new window
// cannot receive events under an earlier window's event name.
int NextDialogNumber() {
    static std::atomic<int> last{0};
    return ++last;
}

}  // namespace

TCharacteristicsForm::TCharacteristicsForm(Form* owner)
    : TSampleLawListsForm(FreeFormName(), owner),
      eventName_("Characteristics[" + std::to_string(NextDialogNumber()) + "]") {
    SetCaption("Числовые характеристики");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetPosition(FormPosition::MainFormCenter);
    SetClientSize(480, 447);

    DistrBox->SetBounds(8, 4, 464, 150);
    BitBtn5->SetBounds(10, 20, 26, 26);
    DistrList->SetBounds(42, 22, 200, 22);
    BitBtn15->SetBounds(10, 56, 90, 24);
    NumberLabel->SetBounds(10, 96, 130, 16);
    Number->SetBounds(146, 92, 96, 22);
    Parameters->SetBounds(250, 18, 204, 122);

    CardsLabel = new Label(this, "CardsLabel", "Числовые характеристики");
    CardsLabel->SetBounds(10, 162, 230, 16);
    CardsList1 = new CheckListBox(this, "CardsList1");
    CardsList1->SetBounds(8, 180, 234, 92);
    for (const CharacteristicItem& item : kItems) {
        prototypes_.emplace_back(item.make());
        // The list row gets a bare pointer while prototypes_ keeps the ownership. Growth of the
        // vector moves the owners, not the criteria, so earlier pointers stay valid.
        CardsList1->AddItem(item.item, prototypes_.back().get());
    }
    VolumeLabel = new Label(this, "VolumeLabel", "Объем подвыборок (n)");
    VolumeLabel->SetBounds(252, 184, 124, 16);
    Volume = new SpinEdit(this, "Volume");
    Volume->SetBounds(380, 180, 92, 22);
    Volume->SetHint("Объем выборки");
    Volume->SetLimits(1, 1000000);
    Volume->SetIncrement(10);
    Volume->SetValue(20);
    TestHypothesis = new Button(this, "TestHypothesis", "Проверить");
    TestHypothesis->SetBounds(352, 246, 120, 26);
    TestHypothesis->SetHint("Проверить гипотезу");
    TestHypothesis->OnClick = [this] { TestHypothesisClick(); };
    CancelSimulation = new Button(this, "CancelSimulation", "Отмена");
    CancelSimulation->SetBounds(352, 214, 120, 26);
    CancelSimulation->SetHint("Прервать моделирование");
    CancelSimulation->SetEnabled(false);
    CancelSimulation->OnClick = [this] { CancelSimulationClick(); };

    SamplesBox->SetBounds(8, 280, 464, 142);
    OpenSamples->SetBounds(10, 20, 26, 26);
    DeleteSamples->SetBounds(42, 20, 30, 26);
    SamplesHeader->SetBounds(10, 52, 350, 20);
    SamplesHeader->AddSection("Название выборки", 350);
    SizeHeader->SetBounds(362, 52, 92, 20);
    SizeHeader->AddSection(" n", 92);
    SamplesList->SetBounds(10, 74, 350, 60);
    SampleSizes->SetBounds(362, 74, 92, 60);

    StatusBar1 = new StatusBar(this, "StatusBar1");
    StatusBar1->AddPanel(472);
    ProgressTimer = new Timer(this, "ProgressTimer");
    ProgressTimer->SetInterval(200);
    ProgressTimer->OnTimer = [this] { ShowProgress(); };

    // The laws are listed at once: the simulation runs under the one chosen.
    OnCreate = [this] { ShowDistributions(); };
    // The lists may have gone stale while another window was active, so they are checked on each
    // activation.
    OnActivate = [this] { RefreshStaleLists(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

// Covers a window destroyed without passing through FormClose, for example with its owner; after
// FormClose the call finds no simulator and does nothing.
TCharacteristicsForm::~TCharacteristicsForm() {
    *alive_ = false;
    StopSimulation();
}

// The caller does not delete the returned window: FormClose asks for it to be freed when it
// closes.
TCharacteristicsForm* TCharacteristicsForm::Open(Form* owner) {
    auto* form = new TCharacteristicsForm(owner);
    form->Show();
    return form;
}

// Also empties the status bar, so a caller with a closing message must set it after this call, as
// CancelSimulationClick does.
void TCharacteristicsForm::EnableControls() {
    SetCommandsEnabled(true);
    StatusBar1->SetPanelText(0, "");
}

// One switch for two opposite states: the cancel button and the progress timer are on exactly when
// the start controls are off.
void TCharacteristicsForm::SetCommandsEnabled(bool enabled) {
    for (Control* control : std::initializer_list<Control*>{TestHypothesis, CardsList1, Volume, DistrBox})
        control->SetEnabled(enabled);
    CancelSimulation->SetEnabled(!enabled);
    ProgressTimer->SetEnabled(!enabled);
}

void TCharacteristicsForm::ShowProgress() {
    // A timer tick can come when no run is pending, as before the first start, and there is then
    // no progress to ask for.
    if (!simulator_) return;
    StatusBar1->SetPanelText(0, "Моделирование: " + std::to_string(simulatedNumber_) + " выборок, выполнено " +
                                    std::to_string(static_cast<int>(simulator_->GetProgress())) + "%");
}

void TCharacteristicsForm::CancelSimulationClick() {
    if (!simulator_) return;
    StopSimulation();
    EnableControls();
    StatusBar1->SetPanelText(0, "Моделирование прервано");
}

// The event name is given up before the simulator is deleted, so the dispatcher no longer has this
// window registered for it. Clearing the pointer makes a repeated call return at once.
void TCharacteristicsForm::StopSimulation() {
    if (!simulator_) return;
    EventDispatcher::Instance()->Unregister(eventName_);
    delete simulator_;
    simulator_ = nullptr;
}

void TCharacteristicsForm::FormClose(CloseAction& action) {
    StopSimulation();
    EnableControls();
    action = CloseAction::Free;
}

void TCharacteristicsForm::TestHypothesisClick() {
    // Comes before the current law is read, so that the check below is made against refreshed
    // lists.
    RefreshStaleLists();
    if (!DistrManagerImpl::Instance()->GetCurrent()) {
        MessageBox("Выберите распределение.", "Ошибка", mbOK | miInformation);
        return;
    }
    bool any = false;
    for (int i = 0; i < CardsList1->Count(); ++i) any = any || CardsList1->Checked(i);
    if (!any) {
        MessageBox("Выберите характеристику.", "Ошибка", mbOK | miInformation);
        return;
    }
    // Locked before the start, so that a second click cannot begin another run over simulator_;
    // StartSimulation unlocks again if registration fails.
    SetCommandsEnabled(false);
    StartSimulation();
}

void TCharacteristicsForm::StartSimulation() {
    // Registration comes before anything is allocated, so this early return has nothing to free.
    // Zero means success.
    if (EventDispatcher::Instance()->Register(eventName_, this) != 0) {
        MessageBox("Не удалось зарегистрировать события окна", "Ошибка", mbOK | miInformation);
        EnableControls();
        return;
    }
    simulated_.clear();
    auto* criteria = new CriteriaVector;
    for (int i = 0; i < CardsList1->Count(); ++i)
        if (CardsList1->Checked(i)) {
            // The run works on clones and the prototypes stay for the next one. Captions are
            // collected in the same order: with rows 1 and 3 checked, criterion 0 is the range and
            // criterion 1 the variation, and simulated_ holds their two captions at 0 and 1.
            criteria->push_back(prototypes_[i]->Clone());
            simulated_.push_back(kItems[i].caption);
        }
    simulator_ = new TaskSimulator;
    // The law is cloned so that the run does not depend on the registry's object, which may change
    // or go while the simulation is under way.
    simulator_->SetDistributions(new DistributionsList{DistrManagerImpl::Instance()->GetCurrent()->Clone()});
    simulator_->SetSampleVolumes(new std::vector<int>{Volume->Value()});
    simulator_->SetSampleNumber(Number->Value());
    simulator_->SetCriteria(criteria);
    simulator_->SetSampleToTestIndex(0);
    simulator_->SetStatisticOptions(new StatOpt);
    simulator_->SetElementsPerThread(100);
    // Must be the registered name, since Handle compares the event it receives with eventName_.
    simulator_->SetName(eventName_);
    // Kept apart from the control so that the progress text states the count this run was started
    // with.
    simulatedNumber_ = Number->Value();
    ShowProgress();
    // Last, because simulator_, simulated_ and all settings have to be in place before the
    // finishing event can reach Handle.
    simulator_->Start();
}

void TCharacteristicsForm::Handle(const std::string& event, Task* sender) {
    // Events of other names and of a simulator already replaced or cancelled are dropped; the null
    // test covers a null sender, which would equal an empty simulator_.
    if (event != eventName_ || sender != simulator_ || !simulator_) return;
    std::shared_ptr<ParametersSet> result(simulator_->GetResult());
    // The finished simulator goes once its own call has returned.
    TaskSimulator* finished = simulator_;
    // Cleared at once so that cancelling or closing before the posted deletion runs cannot delete
    // the same simulator twice.
    simulator_ = nullptr;
    // Captures the pointer and a copy of the name but not the window, so the deletion still works
    // if the window has gone by then.
    TheGuiThread().Post([finished, name = eventName_] {
        EventDispatcher::Instance()->Unregister(name);
        delete finished;
    });
    // Done before the result is examined, so that the failure return below also leaves the window
    // usable.
    EnableControls();
    Parameter* list = result ? result->Get(ParamKey::ParametersSetList) : nullptr;
    std::vector<ParametersSet*>* sets = list ? list->GetParametersSets() : nullptr;
    // The first set alone is read: StartSimulation asks for one law and one volume.
    Parameter* samples =
        sets && !sets->empty() && sets->front() ? sets->front()->Get(ParamKey::ReturnSamplesList) : nullptr;
    std::vector<Sample*>* laws = samples ? samples->GetSamples() : nullptr;
    // Results are paired with captions by index, so fewer samples than captions counts as a failed
    // run; extra samples are ignored.
    if (!laws || laws->size() < simulated_.size()) {
        TheGuiThread().Post([] { MessageBox("Моделирование не завершено.", "Ошибка", mbOK | miInformation); });
        return;
    }
    for (std::size_t i = 0; i < simulated_.size(); ++i) {
        (*laws)[i]->Sort();
        (*laws)[i]->SetTitle(simulated_[i]);
    }
    // The graph window is modal: it opens after this handler has returned
    // and keeps the simulated samples alive while it shows them.
    const std::weak_ptr<bool> alive = alive_;
    // Copied now because a new run may clear simulated_ before the posted call is reached.
    const std::size_t count = simulated_.size();
    TheGuiThread().Post([this, alive, result, laws, count] {
        // The lock fails once the window is destroyed and its alive_ released, and then the
        // captured this must not be touched.
        if (!alive.lock()) return;
        Graphs::TGraphForm graph(this);
        for (std::size_t i = 0; i < count; ++i) graph.AddSample((*laws)[i]);
        graph.ShowModal();
    });
}

}  // namespace analysisui
