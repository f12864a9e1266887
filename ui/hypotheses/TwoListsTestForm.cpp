/*
 * Builds the shared test window and turns its checked samples and criteria into one request for
 * the run. The criteria lists are filled when the form is created, and their items point at the
 * prototypes of the test manager. A press of the test button checks the input, clones criteria,
 * samples and one law per sample into a ParametersSet, registers the event names and starts the
 * run. Results return through the two handlers set in the constructor, each of which opens a modal
 * result window. Derived windows step in through CheckInput, AddOwnKeys and BeforeStart, called in
 * that order.
 */
#include "ui/hypotheses/TwoListsTestForm.h"

#include <vector>

#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"
#include "ui/hypotheses/CheckProgress.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/ListedSamples.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/hypotheses/TestParameters.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace hypothesesui {

// Without an Application there is nothing to search and the base is returned as it is. With
// "TrendDetectionForm" and "TrendDetectionForm_1" open the result is "TrendDetectionForm_2".
// Counting restarts at 1 on each call, so the number of a closed window is used again.
std::string FreeTestFormName(const std::string& base) {
    Application* app = Application::Instance();
    if (!app || !app->FindForm(base)) return base;
    for (int i = 1;; ++i)
        if (!app->FindForm(base + "_" + std::to_string(i))) return base + "_" + std::to_string(i);
}

// Virtual calls made here would not reach the derived overrides, and the derived constructor has
// yet to place its controls. This part therefore only creates and wires the controls and leaves
// the criteria and the progress display to the OnCreate handler.
TwoListsTestForm::TwoListsTestForm(Form* owner, const std::string& nameBase, int category, bool samplesRule)
    : Form(FreeTestFormName(nameBase), owner),
      category_(category),
      samplesRule_(samplesRule),
      run_(std::make_unique<HypothesisTestRun>(NextTestWindowNumber())) {
    SetBorderStyle(BorderStyle::Dialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::ScreenCenter);
    SetFont("Tahoma", 8);
    SetClientSize(719, 425);

    SamplesBox = new GroupBox(this, "SamplesBox", "Загрузите выборки для анализа");
    SamplesBox->SetBounds(8, 6, 350, 350);
    OpenSamples = new PictureButton(SamplesBox, "OpenSamples");
    OpenSamples->SetBounds(10, 20, 26, 26);
    OpenSamples->SetHint("Загрузить выборки");
    OpenSamples->SetPicture(TestPicturePath("open.svg"));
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
    SamplesList->SetBounds(10, 76, 250, 264);
    SamplesList->OnClickCheck = [this] { SamplesListClickCheck(); };
    SampleSizes = new Memo(SamplesBox, "SampleSizes");
    SampleSizes->SetBounds(262, 76, 78, 264);
    SampleSizes->SetReadOnly(true);
    // Works on both controls, so it can be made only after the list and the memo exist.
    samples_ = std::make_unique<ListedSamples>(SamplesList, SampleSizes);

    TextDistribution = new Label(this, "TextDistribution");
    TextDistribution->SetBounds(8, 362, 360, 56);

    CriteriaBox = new GroupBox(this, "CriteriaBox", "Выберите критерии");
    CriteriaBox->SetBounds(376, 6, 335, 375);
    ParametricCriteriaLabel = new Label(CriteriaBox, "ParametricCriteriaLabel", "Параметрические критерии");
    ParametricCriteriaLabel->SetBounds(10, 20, 300, 16);
    ParametricCriteriaList = new CheckListBox(CriteriaBox, "ParametricCriteriaList");
    ParametricCriteriaList->SetBounds(10, 38, 315, 150);
    ParametricCriteriaList->OnClickCheck = [this] { CriteriaChanged(); };
    NonParametricCriteriaLabel = new Label(CriteriaBox, "NonParametricCriteriaLabel", "Непараметрические критерии");
    NonParametricCriteriaLabel->SetBounds(10, 194, 300, 16);
    NonParametricCriteriaList = new CheckListBox(CriteriaBox, "NonParametricCriteriaList");
    NonParametricCriteriaList->SetBounds(10, 212, 315, 153);
    NonParametricCriteriaList->OnClickCheck = [this] { CriteriaChanged(); };

    TestParametersButton = new Button(this, "TestParametersButton", "Параметры");
    TestParametersButton->SetBounds(463, 389, 120, 28);
    TestParametersButton->SetHint("Задать закон распределения выборок и уровень значимости");
    TestParametersButton->OnClick = [this] { TestParametersButtonClick(); };
    TestHypothesis = new Button(this, "TestHypothesis", "Проверить");
    TestHypothesis->SetBounds(591, 389, 120, 28);
    TestHypothesis->SetHint("Проверить гипотезу");
    TestHypothesis->OnClick = [this] { TestHypothesisClick(); };

    OpenSamplesDialog = new OpenDialog(this, "OpenSamplesDialog");
    OpenSamplesDialog->Filter = "Выборки в текстовом формате|*.dat|Все файлы|*.*";
    OpenSamplesDialog->MultiSelect = true;

    // The last two arguments are references to pointers: the handler answers the run by filling
    // them in.
    run_->OnTableResults = [this](ParametersSet* result, ParametersSet*& simulationRequest,
                                  ParametersSet*& tableResults) {
        ShowTableResults(result, simulationRequest, tableResults);
    };
    run_->OnSimulatedResults = [this](ParametersSet* simulated, ParametersSet* tableResults) {
        ShowSimulatedResults(simulated, tableResults);
    };
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    OnDestroy = [this] { run_->UnregisterNames(); };
}

// The run goes first, while progress_ and handedOver_ still exist. Left to the reverse order of
// declaration, both would be destroyed before it.
TwoListsTestForm::~TwoListsTestForm() { run_.reset(); }

void TwoListsTestForm::FormCreate() {
    // Placed once the derived window has placed its buttons.
    progress_ = std::make_unique<CheckProgress>(*this, *run_, *TestHypothesis, TestParametersButton->Left() - 88, 80);
    // Kind 0 fills the parametric list and kind 1 the distribution-free one, both from the
    // window's single category.
    for (auto [list, kind] : {std::pair{ParametricCriteriaList, 0}, std::pair{NonParametricCriteriaList, 1}}) {
        list->Clear();
        std::vector<CriterionBase*> prototypes;
        TestManager::Instance()->GetByCategoryAndKind(prototypes, category_, kind);
        // The item carries the prototype itself. Later code casts the item's object back to
        // CriterionBase, reads its declared parameters and clones it for a request, so the
        // prototypes must outlive the window's lists.
        for (CriterionBase* c : prototypes) list->AddItem(c->info.name, c);
    }
    // The second line begins with a Latin "a", as it always has.
    TextDistribution->SetCaption(
        "Если предполагаемый закон распределения, которому соответствуют\n"
        "aнализируемые выборки, отличается от нормального, задайте его\n"
        "в меню 'Параметры'.");
}

void TwoListsTestForm::SetSamples(ParametersSet* set) {
    samples_->Replace(set);
    DeleteSamples->SetEnabled(true);
    MarkAllSamples->SetEnabled(true);
}

// The order matters: the assignment frees the set taken earlier, so the list has to be switched to
// the new samples before it.
void TwoListsTestForm::TakeSamples(std::unique_ptr<ParametersSet> set) {
    SetSamples(set.get());
    handedOver_ = std::move(set);
}

void TwoListsTestForm::OpenSamplesClick() {
    OpenSamplesDialog->InitialDir = GetExeFolder();
    if (!OpenSamplesDialog->Execute()) return;
    samples_->Load(OpenSamplesDialog->Files);
    DeleteSamples->SetEnabled(true);
    MarkAllSamples->SetEnabled(true);
}

void TwoListsTestForm::DeleteSamplesClick() {
    samples_->DeleteChecked();
    // With no samples left the controls return to their initial state. The mark is cleared as
    // well, so that it does not stay set over an empty list.
    if (samples_->Count() == 0) {
        DeleteSamples->SetEnabled(false);
        MarkAllSamples->SetEnabled(false);
        MarkAllSamples->SetChecked(false);
    }
}

void TwoListsTestForm::MarkAllSamplesClick() {
    samples_->SetAllChecked(MarkAllSamples->Checked());
    // The limits on the criteria depend on the number of checked samples, so they are worked out
    // again after the bulk change.
    SamplesListClickCheck();
}

void TwoListsTestForm::SamplesListClickCheck() {
    if (!samplesRule_) return;
    DeleteSamples->SetEnabled(true);
    const int k = samples_->CheckedCount();
    for (CheckListBox* list : {ParametricCriteriaList, NonParametricCriteriaList})
        for (int i = 0; i < list->Count(); ++i) {
            auto* criterion = static_cast<CriterionBase*>(list->Object(i));
            // The declared "SamplesList" value is the largest number of samples the criterion
            // takes; 0, a missing key or an item without a criterion means no limit. With three
            // samples checked, a criterion declaring 2 is unchecked and disabled, while one
            // declaring 3 or 0 stays available. Unchecking a sample enables the first again but
            // does not bring its check mark back.
            const int n =
                criterion ? ParametersSet::GetInt(criterion->declaredParameters, ParamKey::SamplesList, 0) : 0;
            if (n != 0 && n < k) {
                list->SetChecked(i, false);
                list->SetItemEnabled(i, false);
            } else {
                list->SetItemEnabled(i, true);
            }
        }
}

int TwoListsTestForm::CheckedCriteria() const {
    int checked = 0;
    for (const CheckListBox* list : {ParametricCriteriaList, NonParametricCriteriaList})
        for (int i = 0; i < list->Count(); ++i)
            if (list->Checked(i)) ++checked;
    return checked;
}

// An unchecked item that declares the key does not count. The search ends at the first match.
bool TwoListsTestForm::CheckedDeclare(const std::string& key, const CheckListBox* only) const {
    for (const CheckListBox* list : {ParametricCriteriaList, NonParametricCriteriaList}) {
        if (only && list != only) continue;
        for (int i = 0; i < list->Count(); ++i)
            if (list->Checked(i) && Declares(list->Object(i), key)) return true;
    }
    return false;
}

bool TwoListsTestForm::CheckInput() {
    if (samples_->CheckedCount() < 2) {
        MessageBox("Выбрано меньше двух выборок!", "Ошибка", mbOK | miError);
        SamplesList->SetFocus();
        return false;
    }
    if (CheckedCriteria() == 0) {
        MessageBox("Ни одного критерия не выбрано!", "Ошибка", mbOK | miError);
        ParametricCriteriaList->SetFocus();
        return false;
    }
    return true;
}

void TwoListsTestForm::TestParametersButtonClick() {
    // The standard normal law registered by an earlier press is used again.
    TTestParameters window(TTestParameters::OpenersLaw());
    // The modal result is not needed here: the window leaves the chosen law as the registry's
    // current one, and the next test starts from there.
    window.ShowModal();
}

void TwoListsTestForm::TestHypothesisClick() {
    if (!CheckInput()) return;
    auto request = std::make_unique<ParametersSet>();
    // Parametric criteria come first, then the distribution-free ones, each in list order. Clones
    // are sent, so the run works on its own criteria and the prototypes behind the lists stay as
    // they were.
    auto* criteria = new CriteriaVector;
    for (const CheckListBox* list : {ParametricCriteriaList, NonParametricCriteriaList})
        for (int i = 0; i < list->Count(); ++i)
            if (list->Checked(i))
                if (auto* c = static_cast<CriterionBase*>(list->Object(i))) criteria->push_back(c->Clone());
    request->Add(new ParameterCriteriaList(ParamKey::CriteriaList, criteria));
    // Samples and volumes are filled in the same pass, so entry i of one belongs to entry i of the
    // other. Cloning lets the user delete or replace listed samples without touching a request
    // already made.
    auto* samples = new std::vector<Sample*>;
    auto* volumes = new std::vector<int>;
    for (Sample* sample : samples_->Checked()) {
        samples->push_back(sample->Clone());
        volumes->push_back(static_cast<int>(static_cast<std::uint32_t>(sample->Volume())));
    }
    const std::size_t k = samples->size();
    request->Add(new ParameterSamplesList(ParamKey::SamplesList, samples));
    request->Add(NewParameterVectorInt(ParamKey::sampleVolumeList, volumes));
    AddOwnKeys(*request);
    // Gives an owner to a law that may have to be made for this call. The law is used only as the
    // source of the clones below, so the request keeps nothing that ends with this variable.
    std::unique_ptr<Distribution> fallback;
    Distribution* law = CurrentLawOrStandard(fallback);
    auto* laws = new DistributionsList;
    // One law per sample: three checked samples give three volumes and three separate clones of
    // the same law.
    for (std::size_t i = 0; i < k; ++i) laws->push_back(law->Clone());
    request->Add(new ParameterDistributionsList(ParamKey::DistributionsList, laws));
    // The names have to be registered before they are written into the request. On failure the
    // method leaves before BeforeStart, and the unfinished request is freed with its unique_ptr.
    if (!run_->RegisterNames()) {
        MessageBox("Не удалось зарегистрировать события окна", "Ошибка", mbOK | miError);
        return;
    }
    AddTestEventNames(*request, run_->Names());
    BeforeStart();
    // Start receives a plain pointer, and the request is freed when this method returns, so the
    // run cannot rely on this object after the call.
    run_->Start(request.get());
}

void TwoListsTestForm::ShowTableResults(ParametersSet* result, ParametersSet*& simulationRequest,
                                        ParametersSet*& tableResults) {
    TTestHypothesisResultForm window;
    window.SetCriteriaParameters(run_->LastRequest());
    window.ShowResults(result);
    window.ShowModal();
    // The window ends with this method, so clones of its sets are handed out. A null pointer tells
    // the run that there is no such set, which for the first one means that no simulation was
    // requested.
    simulationRequest = window.SimulationRequestSet() ? window.SimulationRequestSet()->Clone() : nullptr;
    tableResults = window.TableResultsSet() ? window.TableResultsSet()->Clone() : nullptr;
}

// Shows the simulated values beside the table results given out earlier. Nothing is handed back,
// so the chain from table to simulation ends here.
void TwoListsTestForm::ShowSimulatedResults(ParametersSet* simulated, ParametersSet* tableResults) {
    TTestHypothesisResultForm window;
    window.SetCriteriaParameters(run_->LastRequest());
    window.ShowSimulatedResults(simulated, tableResults);
    window.ShowModal();
}

void TwoListsTestForm::FormClose(CloseAction& action) {
    action = CloseAction::Free;
    // The names go before the task is deleted. OnDestroy unregisters them as well, which covers a
    // window destroyed without being closed, so UnregisterNames has to tolerate a second call.
    run_->UnregisterNames();
    // A simulation of a closed window is reported to nobody: stop it.
    run_->DeleteTask();
}

}  // namespace hypothesesui
