/*
 * Carries a one-sample test from the choice of data to the display of results. The sample list
 * mirrors the sample registry, and the change number stored with it tells the handlers whether its
 * raw pointers still match the records. Checking criteria updates the value editor, whose entries
 * are collected in CriteriaParameters. CheckClick joins them with the derived window's hypothesis
 * into a request and starts the run, which calls back with table results and later with simulated
 * ones, each shown in a modal window.
 */
#include "ui/hypotheses/OneSampleTestForm.h"

#include <vector>

#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestManager.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/shell/SelectByObject.h"
#include "ui/hypotheses/CheckProgress.h"
#include "ui/hypotheses/CriteriaValueEditor.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace hypothesesui {

namespace {

// A second window open at once gets a name of its own, as the driver and
// the user tell them apart by it.
std::string FreeFormName(const std::string& base) {
    // The search restarts from 1 each time, so with X and X_2 open the next window is X_1. Without
    // an application object there is nothing to search and the base name is used.
    Application* app = Application::Instance();
    if (!app || !app->FindForm(base)) return base;
    for (int i = 1;; ++i)
        if (!app->FindForm(base + "_" + std::to_string(i))) return base + "_" + std::to_string(i);
}

}  // namespace

// Only a registered sample is listed and tested.
Sample* OneSampleTestForm::RegisteredCurrentSample() {
    // The current sample may have no record, in which case the callers get null, just as when no
    // sample is current. They therefore need a single null check.
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    Sample* current = registry.GetCurrent();
    return registry.Holds(current) ? current : nullptr;
}

OneSampleTestForm::OneSampleTestForm(Form* owner, const std::string& nameBase, int category, const std::string& label3,
                                     const std::string& firstEdit, const std::string& firstText,
                                     const std::string& label5, const std::string& secondEdit,
                                     const std::string& secondText)
    : Form(FreeFormName(nameBase), owner),
      Category(category),
      run_(std::make_unique<HypothesisTestRun>(NextTestWindowNumber())) {
    SetPosition(FormPosition::ScreenCenter);

    LoadSampl = new PictureButton(this, "LoadSampl");
    LoadSampl->SetBounds(8, 8, 26, 26);
    LoadSampl->SetHint("Загрузить выборку");
    LoadSampl->SetPicture(TestPicturePath("open.svg"));
    LoadSampl->OnClick = [this] { LoadSamplClick(); };
    SampleList = new ComboBox(this, "SampleList");
    SampleList->SetBounds(40, 10, 366, 22);
    SampleList->OnChange = [this] { SampleListChange(); };
    CleanSamplList = new Button(this, "CleanSamplList", "X");
    CleanSamplList->SetBounds(413, 8, 30, 26);
    CleanSamplList->OnClick = [this] { CleanSamplListClick(); };
    Title = new StaticText(this, "Title");
    Title->SetBounds(8, 42, 435, 20);
    Title->SetHint("Название выборки");
    Title->SetFontColor(Rgb(0, 128, 128));

    Label3 = new Label(this, "Label3", label3);
    Label3->SetBounds(8, 76, 60, 16);
    FirstValue = new Edit(this, firstEdit);
    FirstValue->SetBounds(72, 72, 120, 22);
    FirstValue->SetText(firstText);
    Label5 = new Label(this, "Label5", label5);
    Label5->SetBounds(220, 76, 70, 16);
    SecondValue = new Edit(this, secondEdit);
    SecondValue->SetBounds(296, 72, 120, 22);
    SecondValue->SetText(secondText);

    CheckAll = new CheckBox(this, "CheckAll", "Выделить все");
    CheckAll->SetBounds(8, 104, 200, 18);
    CheckAll->OnClick = [this] { CheckAllClick(); };
    CriterionCheckListBox = new CheckListBox(this, "CriterionCheckListBox");
    CriterionCheckListBox->SetBounds(8, 126, 435, 250);
    CriterionCheckListBox->OnClickCheck = [this] { CriterionCheckListBoxClickCheck(); };
    ValuesList = new ValueListEditor(this, "ValuesList");
    ValuesList->SetBounds(8, 384, 435, 126);
    ValuesList->SetHint("Дополнительные параметры критериев");
    ValuesList->SetTitleCaptions("Параметр", "Значение");
    ValuesList->SetKeyUnique(true);
    ValuesList->SetColWidth(0, 245);  // the longest caption in full
    ValuesList->SetColWidth(1, 180);
    ValuesList->OnEnter = [this] { ValuesListEnter(); };
    ValuesList->OnExit = [this] { ValuesListExit(); };
    ValuesList->OnValidate = [this](int col, int row, const std::string& key, const std::string& value) {
        ValuesListValidate(col, row, key, value);
    };
    Check = new Button(this, "Check", "Проверить!");
    Check->SetBounds(323, 520, 120, 28);
    Check->OnClick = [this] { CheckClick(); };

    OpenSample = new OpenDialog(this, "OpenSample");
    OpenSample->DefaultExt = "*.dat";
    OpenSample->Filter = "Файл с выборкой|*.dat|Все файлы |*.*";
    OpenSample->MultiSelect = true;

    // Undoes the disabling done in CheckClick once the run reports its event; without it a started
    // test would leave the button disabled.
    run_->OnOwnEvent = [this] { Check->SetEnabled(true); };
    run_->OnTableResults = [this](ParametersSet* result, ParametersSet*& simulationRequest,
                                  ParametersSet*& tableResults) {
        ShowTableResults(result, simulationRequest, tableResults);
    };
    run_->OnSimulatedResults = [this](ParametersSet* simulated, ParametersSet* tableResults) {
        ShowSimulatedResults(simulated, tableResults);
    };

    // Once the derived window has its size: the status bar goes below it.
    OnCreate = [this] { progress_ = std::make_unique<CheckProgress>(*this, *run_, *Check, 215); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    OnDestroy = [this] { FormDestroy(); };
}

// FormClose has already deleted the parameters and set the pointer to null, so the delete here
// matters for a window destroyed without being closed.
OneSampleTestForm::~OneSampleTestForm() {
    run_.reset();
    delete CriteriaParameters;
}

// Rebuilds the list from the registry, each item carrying a raw sample pointer. The change number
// is stored with the fill, and the pointers may be used just while the registry still reports that
// number.
void OneSampleTestForm::FillSampleList() {
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    SampleList->Clear();
    for (auto it = registry.Begin(); it != registry.End(); ++it)
        if (it->sample) SampleList->AddItem(it->sample->FileName(), it->sample);
    listedSamples_ = registry.ChangeNumber();
    shellui::SelectComboItemByObject(SampleList, RegisteredCurrentSample());
    ShowCurrentTitle();
}

void OneSampleTestForm::ShowCurrentTitle() {
    if (Sample* current = RegisteredCurrentSample()) Title->SetCaption(current->GetName(0));
}

void OneSampleTestForm::FormShow() {
    SetDecimalPoint();
    FillSampleList();
    CriterionCheckListBox->Clear();
    // The prototypes are attached as item objects and the handlers cast them back to
    // CriterionBase, so nothing of another type may be attached to this list.
    std::vector<CriterionBase*> prototypes;
    TestManager::Instance()->GetByCategory(prototypes, Category);
    for (CriterionBase* c : prototypes) CriterionCheckListBox->AddItem(c->info.name, c);
}

void OneSampleTestForm::LoadSamplClick() {
    if (!OpenSample->Execute()) return;
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    // Must come before the loop. The loop stores the newest change number, which would hide an
    // earlier change made elsewhere and leave outdated items in the list looking current.
    if (registry.ChangeNumber() != listedSamples_) FillSampleList();
    for (const std::string& file : OpenSample->Files) {
        // A file that gives no sample is told in the log by the registry.
        Sample* sample = registry.CreateAndAdd(file, "", true, "");
        // Stored after each file, so that this window's own additions do not look like a foreign
        // change to SampleListChange, which would then refill the list instead of taking the
        // selection.
        listedSamples_ = registry.ChangeNumber();
        if (!sample) continue;
        // Each success moves the selection, so the last good file wins: with a, b and c chosen and
        // c failing, b stays selected.
        SampleList->SetItemIndex(SampleList->AddItem(file, sample));
        Title->SetCaption(sample->GetName(0));
    }
    // Makes the selected sample the registry's current one, since the loop changes just the
    // controls.
    SampleListChange();
}

void OneSampleTestForm::SampleListChange() {
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    if (registry.ChangeNumber() != listedSamples_) {
        // The listed samples may be gone: list the registry's again.
        FillSampleList();
        // The user's pick is dropped on this path: its pointer belonged to the old list, and the
        // refill has selected the registry's current sample instead.
        return;
    }
    // The index is -1 when nothing is selected, for example after the list was cleared, and there
    // is then no object to fetch.
    if (SampleList->ItemIndex() < 0) return;
    registry.SetCurrent(static_cast<Sample*>(SampleList->Object(SampleList->ItemIndex())));
    ShowCurrentTitle();
}

void OneSampleTestForm::CleanSamplListClick() {
    SampleList->SetItemIndex(-1);
    SampleList->Clear();
    // The records go and no sample is current; the samples are not freed,
    // as other windows may have them in hand.
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    registry.EraseAll();
    // Keeps this window in step with the registry it has just emptied. Other windows of this kind
    // still hold their older number and refill when they notice the difference.
    listedSamples_ = registry.ChangeNumber();
}

// Carries the checks to three places: the flag of each attached criterion, the three-state box
// above the list, and the value editor. CheckAllClick calls it too, so both ways of checking end
// in the same state.
void OneSampleTestForm::CriterionCheckListBoxClickCheck() {
    if (!CriteriaParameters) CriteriaParameters = new ParametersSet;
    int checked = 0;
    for (int i = 0; i < CriterionCheckListBox->Count(); ++i) {
        const bool on = CriterionCheckListBox->Checked(i);
        if (auto* c = static_cast<CriterionBase*>(CriterionCheckListBox->Object(i))) c->checked = on;
        if (on) ++checked;
    }
    // Setting the state may raise the box's click event. The flag makes CheckAllClick return at
    // once; otherwise a grayed box would be read as a wish for everything, and 2 checks out of 5
    // would become 5.
    updatingCheckAll_ = true;
    // Of five criteria, 0 checked gives unchecked, 5 gives checked and 2 gives grayed. An empty
    // list falls under the first case.
    if (checked == 0 || checked == CriterionCheckListBox->Count()) {
        CheckAll->SetAllowGrayed(false);
        CheckAll->SetState(checked == 0 ? CheckState::Unchecked : CheckState::Checked);
    } else {
        CheckAll->SetState(CheckState::Grayed);
    }
    updatingCheckAll_ = false;

    std::vector<CriterionBase*> criteria;
    CollectCheckedCriteria(&criteria, CriterionCheckListBox);
    SyncCriteriaValueEditor(&criteria, CriteriaParameters, ValuesList);
    // Released after the editor has been synchronised, as SyncCriteriaValueEditor still reads the
    // collected criteria.
    FreeCriteria(criteria);
}

void OneSampleTestForm::CheckAllClick() {
    if (updatingCheckAll_) return;
    // A click on the grayed box checks every item; the box itself then
    // clicks only between checked and unchecked.
    const bool all = CheckAll->State() != CheckState::Unchecked;
    updatingCheckAll_ = true;
    CheckAll->SetAllowGrayed(false);
    CheckAll->SetState(all ? CheckState::Checked : CheckState::Unchecked);
    updatingCheckAll_ = false;
    for (int i = 0; i < CriterionCheckListBox->Count(); ++i) CriterionCheckListBox->SetChecked(i, all);
    // Called directly so that the criteria's flags and the value editor follow the new checks.
    CriterionCheckListBoxClickCheck();
}

void OneSampleTestForm::ValuesListEnter() {
    // Remembers the value at entry, which ApplyCriteriaValueEditor receives on exit and again when
    // the test is started. A row below 1 has no value to read, so an empty string is kept.
    const int row = ValuesList->Row();
    EnteredValue = row >= 1 ? ValuesList->Value(row) : std::string();
}

void OneSampleTestForm::ValuesListExit() { ApplyCriteriaValueEditor(CriteriaParameters, EnteredValue, ValuesList); }

void OneSampleTestForm::ValuesListValidate(int col, int row, const std::string& key, const std::string& value) {
    ValidateCriteriaValue(ValuesList, col, row, key, value);
}

// Works in a fixed order: hypothesis, event names, editor values, request, start.
// OneSampleHypothesis owns its sample but holds the law as a plain pointer, so each early return
// after MakeHypothesis has to delete the law itself.
void OneSampleTestForm::CheckClick() {
    Sample* sample = RegisteredCurrentSample();
    if (!sample) return;
    // A text that is no number ends here, in the error box, before anything
    // is registered or started.
    OneSampleHypothesis hypothesis;
    const bool send = MakeHypothesis(*sample, hypothesis);
    if (!send) {
        delete hypothesis.law;
        return;
    }
    if (!run_->RegisterNames()) {
        delete hypothesis.law;
        MessageBox("Не удалось зарегистрировать события окна", "Ошибка", mbOK | miError);
        return;
    }
    // The request carries what the editor shows, also when it still has
    // the focus.
    ApplyCriteriaValueEditor(CriteriaParameters, EnteredValue, ValuesList);
    // These are the list's own prototypes, not collected copies, so unlike in
    // CriterionCheckListBoxClickCheck they must not be passed to FreeCriteria.
    std::vector<CriterionBase*> checked;
    for (int i = 0; i < CriterionCheckListBox->Count(); ++i)
        if (CriterionCheckListBox->Checked(i))
            checked.push_back(static_cast<CriterionBase*>(CriterionCheckListBox->Object(i)));
    // The window's own keys first: the criteria's extra parameters never
    // replace them.
    if (CriteriaParameters) hypothesis.extraKeys.Merge(*CriteriaParameters);
    // A sample supplied by MakeHypothesis takes the place of the current one. From here the law
    // belongs to the request and must not be deleted separately.
    ParametersSet* request = BuildOneSampleRequest(checked, hypothesis.sample ? *hypothesis.sample : *sample,
                                                   hypothesis.law, run_->Names(), &hypothesis.extraKeys);
    // Disabled before the start, not after it: if the run reported its event during Start, a later
    // disabling would undo the enabling and the button would stay off.
    Check->SetEnabled(false);
    const bool started = run_->Start(request);
    // Start does not take the request over. It is deleted while the hypothesis, which owns any
    // substitute sample, is still in scope.
    delete request;
    if (!started) Check->SetEnabled(true);
}

void OneSampleTestForm::ShowTableResults(ParametersSet* result, ParametersSet*& simulationRequest,
                                         ParametersSet*& tableResults) {
    TTestHypothesisResultForm window;
    window.SetCriteriaParameters(run_->LastRequest());
    window.ShowResults(result);
    window.ShowModal();
    // The result window is a local that ends with this call, so the caller gets clones that
    // outlive it. Both output pointers are assigned in either case, with null meaning that the
    // window has no such set.
    simulationRequest = window.SimulationRequestSet() ? window.SimulationRequestSet()->Clone() : nullptr;
    tableResults = window.TableResultsSet() ? window.TableResultsSet()->Clone() : nullptr;
}

void OneSampleTestForm::ShowSimulatedResults(ParametersSet* simulated, ParametersSet* tableResults) {
    TTestHypothesisResultForm window;
    window.SetCriteriaParameters(run_->LastRequest());
    window.ShowSimulatedResults(simulated, tableResults);
    window.ShowModal();
}

void OneSampleTestForm::FormClose(CloseAction& action) {
    action = CloseAction::Free;
    run_->UnregisterNames();
    run_->DeleteTask();
    delete CriteriaParameters;
    // Set to null because the destructor deletes the same pointer again.
    CriteriaParameters = nullptr;
}

// Covers a window destroyed without being closed. After a normal close this is a second call, so
// UnregisterNames has to accept being repeated.
void OneSampleTestForm::FormDestroy() { run_->UnregisterNames(); }

}  // namespace hypothesesui
