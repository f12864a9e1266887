/*
 * Collects samples, criteria, an interval count and a significance level in one window and turns
 * them into a request for a homogeneity check. Marks on the samples decide which criteria stay
 * available, and marks on the criteria decide whether the grouping box shows. The test button
 * validates the marks, copies the marked objects into a ParametersSet and starts run_ with it
 * under this window's registered event names. The run calls back with table results and with
 * simulated ones, which are shown in modal windows. Closing gives the names back and drops the
 * task.
 */
#include "ui/hypotheses/HomogeneityDistrForm.h"

#include "core/Log.h"
#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "transforms/ListParameters.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/CheckProgress.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/ListedSamples.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("HomogeneityDistr",
                                             [](Form& mainWindow) { THomogeneityDistrForm::Open(&mainWindow); });

constexpr int kCategory = 1;
// Indexed by the item number of the SignificanceLevel group, so the order must match the captions
// added in the constructor.
constexpr double kLevels[] = {0.1, 0.05, 0.01};
// The law "Параметры" starts from: taken when no law is current.
constexpr char kStandardNormal[] = "Shift(Scale(D9(),1),0)";

// Picks a form name no open window has, so that several windows can coexist. The plain name is
// tried first, then numbered ones: with "HomogeneityDistrForm" and "HomogeneityDistrForm_1" open
// the result is "HomogeneityDistrForm_2". Without an Application there is nothing to search and
// the plain name is returned.
std::string FreeFormName() {
    const std::string base = "HomogeneityDistrForm";
    Application* app = Application::Instance();
    if (!app || !app->FindForm(base)) return base;
    for (int i = 1;; ++i)
        if (!app->FindForm(base + "_" + std::to_string(i))) return base + "_" + std::to_string(i);
}

}  // namespace

THomogeneityDistrForm::THomogeneityDistrForm(Form* owner)
    : Form(FreeFormName(), owner),
      run_(std::make_unique<hypothesesui::HypothesisTestRun>(hypothesesui::NextTestWindowNumber())) {
    SetCaption("Однородность распределений");
    SetBorderStyle(BorderStyle::Dialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::ScreenCenter);
    SetFont("Tahoma", 8);
    SetClientSize(719, 425);

    SamplesBox = new GroupBox(this, "SamplesBox", "Загрузите выборки для анализа");
    SamplesBox->SetBounds(8, 6, 350, 411);
    OpenSamples = new PictureButton(SamplesBox, "OpenSamples");
    OpenSamples->SetBounds(10, 20, 26, 26);
    OpenSamples->SetHint("Загрузить выборки");
    OpenSamples->SetPicture(hypothesesui::TestPicturePath("open.svg"));
    OpenSamples->OnClick = [this] { OpenSamplesClick(); };
    DeleteSamples = new Button(SamplesBox, "DeleteSamples", "X");
    DeleteSamples->SetBounds(42, 20, 30, 26);
    DeleteSamples->SetHint("Удалить выбранные выборки");
    DeleteSamples->SetEnabled(false);
    DeleteSamples->OnClick = [this] { DeleteSamplesClick(); };
    MarkAllSamples = new CheckBox(SamplesBox, "MarkAllSamples", "Выделить все выборки ");
    MarkAllSamples->SetBounds(84, 24, 200, 18);
    MarkAllSamples->SetHint("Отметить все выборки");
    MarkAllSamples->SetEnabled(false);
    MarkAllSamples->OnClick = [this] { MarkAllSamplesClick(); };
    SamplesHeader = new HeaderControl(SamplesBox, "SamplesHeader");
    SamplesHeader->SetBounds(10, 54, 250, 20);
    SamplesHeader->AddSection("Название выборки", 250);
    SizeHeader = new HeaderControl(SamplesBox, "SizeHeader");
    SizeHeader->SetBounds(262, 54, 78, 20);
    SizeHeader->AddSection(" n", 78);
    SamplesList = new CheckListBox(SamplesBox, "SamplesList");
    SamplesList->SetBounds(10, 76, 250, 325);
    SamplesList->OnClickCheck = [this] { SamplesListClickCheck(); };
    SampleSizes = new Memo(SamplesBox, "SampleSizes");
    SampleSizes->SetBounds(262, 76, 78, 325);
    SampleSizes->SetReadOnly(true);
    // Works on the name list and the size memo together, so both controls have to exist before it
    // is made.
    samples_ = std::make_unique<hypothesesui::ListedSamples>(SamplesList, SampleSizes);

    CriteriaBox = new GroupBox(this, "CriteriaBox", "Выберите критерии");
    CriteriaBox->SetBounds(366, 6, 345, 262);
    CriteriaList = new CheckListBox(CriteriaBox, "CriteriaList");
    CriteriaList->SetBounds(10, 20, 325, 232);
    CriteriaList->OnClickCheck = [this] { CriteriaListClickCheck(); };

    Grouping = new GroupBox(this, "Grouping", "При равночастотном группировании:");
    Grouping->SetBounds(366, 274, 345, 52);
    Label7 = new Label(Grouping, "Label7", "Количество интервалов:");
    Label7->SetBounds(10, 24, 140, 16);
    IntervalsCount = new SpinEdit(Grouping, "IntervalsCount");
    IntervalsCount->SetBounds(156, 20, 90, 22);
    IntervalsCount->SetLimits(1, 2147483647);
    IntervalsCount->SetValue(7);
    OwnersPoints = new Button(Grouping, "OwnersPoints", "...");
    OwnersPoints->SetBounds(254, 19, 30, 24);
    OwnersPoints->SetVisible(false);
    Grouping->SetVisible(false);

    SignificanceLevel = new RadioGroup(this, "SignificanceLevel", "Уровень значимости");
    SignificanceLevel->SetBounds(366, 332, 345, 50);
    SignificanceLevel->SetColumns(3);
    for (const char* level : {"0.1", "0.05", "0.01"}) SignificanceLevel->AddItem(level);
    // Item 2 is 0.01, the same level TestHypothesisClick falls back to when no item is selected.
    SignificanceLevel->SetItemIndex(2);
    TestHypothesis = new Button(this, "TestHypothesis", "Проверить");
    TestHypothesis->SetBounds(591, 389, 120, 28);
    TestHypothesis->SetHint("Проверить гипотезу");
    TestHypothesis->OnClick = [this] { TestHypothesisClick(); };

    OpenSamplesDialog = new OpenDialog(this, "OpenSamplesDialog");
    OpenSamplesDialog->Filter = "Выборки в текстовом формате|*.dat|Все файлы|*.*";
    OpenSamplesDialog->MultiSelect = true;

    // The two reference parameters carry the user's decision back to the run; ShowTableResults
    // fills them after its window has closed.
    run_->OnTableResults = [this](ParametersSet* result, ParametersSet*& simulationRequest,
                                  ParametersSet*& tableResults) {
        ShowTableResults(result, simulationRequest, tableResults);
    };
    run_->OnSimulatedResults = [this](ParametersSet* simulated, ParametersSet* tableResults) {
        ShowSimulatedResults(simulated, tableResults);
    };
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    // Also covers a window destroyed without being closed. After an ordinary close this is a
    // second call, so UnregisterNames must tolerate being repeated.
    OnDestroy = [this] { run_->UnregisterNames(); };
    // Receives the run and the test button by reference, so it can only be made once both exist.
    progress_ = std::make_unique<hypothesesui::CheckProgress>(*this, *run_, *TestHypothesis, 483);
    FinishCreate();
}

// Ends the run before the other members go. Members are destroyed in reverse order of declaration,
// and run_ is declared first, so without the explicit reset it would outlive the samples and the
// progress object.
THomogeneityDistrForm::~THomogeneityDistrForm() { run_.reset(); }

// The window frees itself through FormClose, so the returned pointer may be used only while the
// window is open.
THomogeneityDistrForm* THomogeneityDistrForm::Open(Form* owner) {
    auto* form = new THomogeneityDistrForm(owner);
    form->Show();
    return form;
}

// The list items keep the prototype pointers from TestManager as their objects, not copies. Code
// that hands a criterion to a run must therefore clone it, as TestHypothesisClick does.
void THomogeneityDistrForm::FormCreate() {
    CriteriaList->Clear();
    std::vector<CriterionBase*> prototypes;
    TestManager::Instance()->GetByCategoryAndKind(prototypes, kCategory, 1);
    for (CriterionBase* c : prototypes) CriteriaList->AddItem(c->info.name, c);
}

void THomogeneityDistrForm::SetSamples(ParametersSet* set) {
    samples_->Replace(set);
    DeleteSamples->SetEnabled(true);
    MarkAllSamples->SetEnabled(true);
}

// The list is switched to the new samples first and only then is the previously held set released
// by the assignment. In the opposite order the list would for a moment point to freed samples.
void THomogeneityDistrForm::TakeSamples(std::unique_ptr<ParametersSet> set) {
    SetSamples(set.get());
    handedOver_ = std::move(set);
}

void THomogeneityDistrForm::OpenSamplesClick() {
    OpenSamplesDialog->InitialDir = GetExeFolder();
    if (!OpenSamplesDialog->Execute()) return;
    samples_->Load(OpenSamplesDialog->Files);
    DeleteSamples->SetEnabled(true);
    MarkAllSamples->SetEnabled(true);
}

// The controls that act on listed samples are switched off only when the list has become empty;
// the "mark all" box is cleared too, so that it does not claim marks on samples loaded later.
void THomogeneityDistrForm::DeleteSamplesClick() {
    samples_->DeleteChecked();
    if (samples_->Count() == 0) {
        DeleteSamples->SetEnabled(false);
        MarkAllSamples->SetEnabled(false);
        MarkAllSamples->SetChecked(false);
    }
}

void THomogeneityDistrForm::MarkAllSamplesClick() {
    samples_->SetAllChecked(MarkAllSamples->Checked());
    // The number of checked samples has changed, so the limits of the criteria must be worked out
    // again.
    SamplesListClickCheck();
}

// Disables the criteria that cannot take as many samples as are checked. A criterion declares its
// limit as an integer under ParamKey::SamplesList, and 0 or no declaration means no limit. With a
// limit of 2 and three checked samples, 2 < 3 unchecks and disables the item; back at two samples
// it is enabled again, but its mark is not restored.
void THomogeneityDistrForm::SamplesListClickCheck() {
    DeleteSamples->SetEnabled(true);
    const int k = samples_->CheckedCount();
    for (int i = 0; i < CriteriaList->Count(); ++i) {
        auto* criterion = static_cast<CriterionBase*>(CriteriaList->Object(i));
        const int n = criterion ? ParametersSet::GetInt(criterion->declaredParameters, ParamKey::SamplesList, 0) : 0;
        if (n != 0 && n < k) {
            CriteriaList->SetChecked(i, false);
            CriteriaList->SetItemEnabled(i, false);
        } else {
            CriteriaList->SetItemEnabled(i, true);
        }
    }
    // The loop may have unchecked the chi-square criterion, so the visibility of the grouping box
    // is settled afterwards.
    CriteriaListClickCheck();
}

// The criterion is recognised by its GetName() identifier and not by the caption in the list,
// which comes from info.name. Hiding the box does not reset the interval count: the spin value
// goes into the request either way.
void THomogeneityDistrForm::CriteriaListClickCheck() {
    bool chiSquare = false;
    for (int i = 0; i < CriteriaList->Count(); ++i) {
        auto* criterion = static_cast<CriterionBase*>(CriteriaList->Object(i));
        if (CriteriaList->Checked(i) && criterion && criterion->GetName() == "Criterion_ChiSquareHomogen")
            chiSquare = true;
    }
    Grouping->SetVisible(chiSquare);
}

bool THomogeneityDistrForm::CheckInput() {
    const int samples = samples_->CheckedCount();
    int criteria = 0;
    for (int i = 0; i < CriteriaList->Count(); ++i)
        if (CriteriaList->Checked(i)) ++criteria;
    // Samples are checked before criteria, so when both are lacking only the message about samples
    // appears.
    if (samples < 2) {
        MessageBox("Выбрано меньше двух выборок!", "Ошибка", mbOK | miError);
        SamplesList->SetFocus();
        return false;
    }
    if (criteria == 0) {
        MessageBox("Ни одного критерия не выбрано!", "Ошибка", mbOK | miError);
        CriteriaList->SetFocus();
        return false;
    }
    return true;
}

// Builds the request from copies, so the run does not work on the objects shown in the lists. The
// samples, their volumes and the laws are parallel lists: entry i of each belongs to the i-th
// checked sample.
void THomogeneityDistrForm::TestHypothesisClick() {
    if (!CheckInput()) return;
    auto* criteria = new CriteriaVector;
    for (int i = 0; i < CriteriaList->Count(); ++i)
        if (CriteriaList->Checked(i))
            if (auto* c = static_cast<CriterionBase*>(CriteriaList->Object(i))) criteria->push_back(c->Clone());
    auto* samples = new std::vector<Sample*>;
    auto* volumes = new std::vector<int>;
    for (Sample* sample : samples_->Checked()) {
        Sample* copy = sample->Clone();
        samples->push_back(copy);
        volumes->push_back(static_cast<int>(static_cast<std::uint32_t>(copy->Volume())));
    }
    const int k = IntervalsCount->Value();
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    // Owns the fallback law only. A current law belongs to the manager and must not be freed here,
    // which is why law itself stays a plain pointer. Both kinds are merely cloned below, so the
    // fallback may go at the end of the function.
    std::unique_ptr<Distribution> standard;
    if (!law) {
        standard.reset(DistrManagerImpl::Instance()->Create(kStandardNormal));
        law = standard.get();
        Logger::Instance()->Log("Закон распределения не выбран: взят стандартный нормальный закон");
    }
    auto* laws = new DistributionsList;
    // Every sample gets a clone of its own of the same law, as the list needs one entry per
    // sample.
    for (std::size_t i = 0; i < samples->size(); ++i) laws->push_back(law->Clone());

    auto request = std::make_unique<ParametersSet>();
    request->Add(new ParameterCriteriaList(ParamKey::CriteriaList, criteria));
    request->Add(new ParameterSamplesList(ParamKey::SamplesList, samples));
    request->Add(NewParameterVectorInt(ParamKey::sampleVolumeList, volumes));
    // The spin box allows 1, but a count below 2 is replaced by 7: an entry of 1 gives 7
    // intervals, while 2 stays 2.
    request->Add(new ParameterGroupingSettings(ParamKey::GroupingSettings,
                                               k < 2 ? new GroupingSettings(3, 7) : new GroupingSettings(3, k)));
    request->Add(new ParameterDistributionsList(ParamKey::DistributionsList, laws));
    // The level is not part of the request but a program-wide option, so it has to be set before
    // the run starts. ItemIndex() is negative when nothing is selected; index 2, that is 0.01, is
    // used then.
    GlobalOptions.SignLevel = kLevels[SignificanceLevel->ItemIndex() >= 0 ? SignificanceLevel->ItemIndex() : 2];
    // Without registered names the results could not be reported to this window, so the run is not
    // started. The early return frees the request through its unique_ptr.
    if (!run_->RegisterNames()) {
        MessageBox("Не удалось зарегистрировать события окна", "Ошибка", mbOK | miError);
        return;
    }
    hypothesesui::AddTestEventNames(*request, run_->Names());
    // Start gets a borrowed pointer: the request is destroyed when this handler returns, so the
    // run must not rely on that object afterwards.
    run_->Start(request.get());
}

// Shows the table results and passes back what the user asked for next. ShowModal returns only
// when the window is closed, so the two sets are read after the user's choice. They belong to the
// local window and die with it, hence the clones, which the caller receives; a null tells it that
// there is no such set.
void THomogeneityDistrForm::ShowTableResults(ParametersSet* result, ParametersSet*& simulationRequest,
                                             ParametersSet*& tableResults) {
    TTestHypothesisResultForm window;
    window.SetTestedRequest(run_->LastRequest());
    window.ShowResults(result);
    window.ShowModal();
    simulationRequest = window.SimulationRequestSet() ? window.SimulationRequestSet()->Clone() : nullptr;
    tableResults = window.TableResultsSet() ? window.TableResultsSet()->Clone() : nullptr;
}

void THomogeneityDistrForm::ShowSimulatedResults(ParametersSet* simulated, ParametersSet* tableResults) {
    TTestHypothesisResultForm window;
    window.ShowSimulatedResults(simulated, tableResults);
    window.ShowModal();
}

// The names are unregistered before the task is deleted, so both steps are done by the time the
// window is freed.
void THomogeneityDistrForm::FormClose(CloseAction& action) {
    action = CloseAction::Free;
    run_->UnregisterNames();
    // A simulation of a closed window is reported to nobody: stop it.
    run_->DeleteTask();
}
