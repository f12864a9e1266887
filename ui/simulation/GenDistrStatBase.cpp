/*
 * Builds and drives the window in which two registry laws are set against each other as hypotheses
 * and the test settings are edited. Settings such as grouping, estimation method and test weights
 * live in GlobalOptions: activation copies them into the controls, and the handlers write changes
 * back at once. The laws are kept as references that the registry can check, while the lists hold
 * raw pointers that count only as long as the registry's change number stays the same. A derived
 * window supplies Simulate and starts its run through StartRun. Simulations go through the run
 * view, but fits run inside the button handler, and both count as running.
 */
#include "ui/simulation/GenDistrStatBase.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/UGraphForm.h"
#include "ui/shell/DistrPar.h"
#include "ui/shell/SelectByObject.h"
#include "ui/simulation/LawParameterList.h"
#include "ui/simulation/OldSimulationRun.h"
#include "ui/simulation/OldSimulations.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ToolBars.h"

namespace simui {

using namespace toolkit;

const char* const kOldEstimatorCaptions[kOldEstimatorCount] = {
    "Максимального правдоподобия (ОМП)", "Минимального расстояния Колмогорова (MD-оценки)",
    "Минимального расстояния Омега-мал. кв. Мизеса (MD-оценки)",
    "Минимального расстояния Омега-бол. кв. Мизеса (MD-оценки)", "По порядковым статистикам (L-оценки)"};
// Runs parallel to the captions: the item at index i stores code i of this table, so item 2 stores
// 4. Both arrays must be changed together. Codes 1 and 3 have no item.
const int kOldEstimatorCodes[kOldEstimatorCount] = {0, 2, 4, 5, 6};

namespace {

// Tests whose check marks are stored as weights in GlobalOptions. Items from this index on come
// from AddExtraTests and are held by the list alone.
constexpr int kTests = 6;

SpinEdit* LabeledSpin(Control* parent, const std::string& name, const std::string& caption, int top, int min,
                      int max, int step, int value) {
    auto* label = new Label(parent, name + "Label", caption);
    label->SetBounds(8, top + 4, 190, 16);
    auto* spin = new SpinEdit(parent, name);
    spin->SetBounds(196, top, 68, 24);
    spin->SetLimits(min, max);
    spin->SetIncrement(step);
    spin->SetValue(value);
    return spin;
}


}  // namespace

// clientHeight reaches only to the bottom of the button row; the strip for progress and state is
// added below it. FinishCreate is not called here, since a derived constructor still moves its
// controls and calls it last.
TGenDistrStatBase::TGenDistrStatBase(const std::string& name, Form* owner, int clientWidth, int clientHeight,
                                     int numberDefault, int volumeDefault, bool bothHypotheses)
    : Form(name, owner) {
    SetCaption("Моделирование распределений статистик критериев согласия");
    SetClientSize(clientWidth, clientHeight);
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetPosition(FormPosition::MainFormCenter);
    SetHelpContext(49);

    // Builds one hypothesis box and stores its controls in the members passed by reference. The
    // handlers capture h0 by value because it is a parameter of this lambda and is gone by the
    // time they run.
    auto hypothesis = [this](const std::string& box, const std::string& caption, int left, ComboBox*& list,
                             CheckListBox*& parameters, Button*& parametersButton, const std::string& buttonName,
                             Button*& fit, const std::string& fitName, const std::string& fitCaption, bool h0) {
        auto* group = new GroupBox(this, box, caption);
        group->SetBounds(left, 4, 256, 150);
        list = new ComboBox(group, h0 ? "DistrListH0" : "DistrListH1");
        list->SetBounds(8, 18, 240, 24);
        list->OnChange = [this, h0] { DistrListChange(h0); };
        parameters = new CheckListBox(group, h0 ? "ParametersH0" : "ParametersH1");
        parameters->SetBounds(8, 46, 240, 68);
        parameters->OnClickCheck = [this, h0] { ParametersClickCheck(h0); };
        parametersButton = new Button(group, buttonName, "Параметры");
        parametersButton->SetBounds(8, 118, 110, 26);
        parametersButton->OnClick = [this, h0] { ParametersClick(h0); };
        fit = new Button(group, fitName, fitCaption);
        fit->SetBounds(138, 118, 110, 26);
        fit->OnClick = [this, h0] { FitClick(h0); };
        return group;
    };
    GroupBoxH0 = hypothesis("GroupBox1", "Гипотеза H0 (основная)", 8, DistrListH0, ParametersH0, Button3, "Button3",
                            Button5, "Button5", "HO-->H1", true);
    GroupBoxH1 = hypothesis("GroupBox2", "Гипотеза H1 (альтернативная)", 272, DistrListH1, ParametersH1, Button4,
                            "Button4", Button6, "Button6", "H1-->H0", false);

    Number = LabeledSpin(this, "Number", "Количество выборок (N)", 160, 50,
                         static_cast<int>(DefaultSampleMemoryLimit), 100, numberDefault);
    Volume = LabeledSpin(this, "Volume", "Объемы выборок (n)", 188, 1, static_cast<int>(DefaultSampleMemoryLimit),
                         10, volumeDefault);
    RandomInit = LabeledSpin(this, "RandomInit", "Начальное значение  ГСЧ", 216, 1, 10000, 1, 100);
    auto* trueLabel = new Label(this, "TrueHypothesisLabel", "Верная гипотеза");
    trueLabel->SetBounds(8, 248, 160, 16);
    TrueHypothesis = new ComboBox(this, "TrueHypothesis");
    TrueHypothesis->SetBounds(180, 244, 84, 24);
    // The order matters: a derived Simulate reads the item index, 0 for H0, 1 for H1 and 2 for
    // both.
    TrueHypothesis->AddItem("H0");
    TrueHypothesis->AddItem("H1");
    if (bothHypotheses) TrueHypothesis->AddItem("H0,H1");
    GroupNumb = LabeledSpin(this, "GroupNumb", "Число интервалов группирования", 272, 3, 5000, 1, 7);
    GroupNumb->OnChange = [this] { GroupNumbChange(); };
    auto* typeLabel = new Label(this, "GroupTypeLabel", "Метод группирования");
    typeLabel->SetBounds(8, 304, 120, 16);
    GroupType = new ComboBox(this, "GroupType");
    GroupType->SetBounds(130, 300, 134, 24);
    GroupType->OnChange = [this] { GroupTypeChange(); };
    auto* estimates = new GroupBox(this, "GroupBox4", "Метод оценивания");
    estimates->SetBounds(8, 328, 256, 48);
    EstimateMethod = new ComboBox(estimates, "EstimateMethod");
    EstimateMethod->SetBounds(8, 18, 240, 24);
    for (const char* caption : kOldEstimatorCaptions) EstimateMethod->AddItem(caption);
    EstimateMethod->OnChange = [this] { EstimateMethodChange(); };

    auto* tests = new GroupBox(this, "GroupBox3", "Критерии согласия");
    tests->SetBounds(272, 160, 256, 128);
    TestList = new CheckListBox(tests, "TestList");
    TestList->SetBounds(8, 18, 240, 102);
    TestList->OnClickCheck = [this] { TestListClickCheck(); };
    Nik = new CheckBox(this, "Nik", "Поправка Никулина для Хи-квадрат");
    Nik->SetBounds(280, 292, 248, 20);
    Nik->OnClick = [this] {
        // The guard keeps activation, which sets this box from the option, from writing back
        // through the click handler.
        if (!filling_) GlobalOptions.Nik = Nik->Checked() ? 1 : 0;
    };
    UseSmirnovTransform = new CheckBox(this, "UseSmirnovTransform", "Преобразование Смирнова");
    UseSmirnovTransform->SetBounds(280, 312, 248, 20);
    UseSmirnovTransform->OnClick = [this] {
        if (!filling_) GlobalOptions.UseSmirnovTransform = UseSmirnovTransform->Checked() ? 1 : 0;
    };

    // With a client height of 414 the buttons start at 382 and end at 408, the progress bar starts
    // at 420, and the window finally becomes 468 high.
    const int buttonsTop = clientHeight - 32;
    Button7 = new Button(this, "Button7", "График H0,H1");
    Button7->SetBounds(8, buttonsTop, 120, 26);
    Button7->OnClick = [this] { Button7Click(); };
    Button1 = new Button(this, "Button1", "Моделировать");
    Button1->SetBounds(clientWidth - 236, buttonsTop, 110, 26);
    Button1->SetHelpContext(49);
    Button1->OnClick = [this] { Button1Click(); };
    Button2 = new Button(this, "Button2", "Закрыть");
    Button2->SetBounds(clientWidth - 118, buttonsTop, 110, 26);
    Button2->OnClick = [this] { Close(); };

    // Below the buttons: the run's progress with its "Отмена", and its state.
    Progress = new ProgressBar(this, "Progress");
    Progress->SetBounds(8, clientHeight + 6, clientWidth - 134, 18);
    CancelCommand = new Button(this, "CancelCommand", "Отмена");
    CancelCommand->SetBounds(clientWidth - 118, clientHeight + 2, 110, 26);
    CancelCommand->SetHint("Остановить моделирование");
    SetClientSize(clientWidth, clientHeight + 54);
    StatusBar1 = new StatusBar(this, "StatusBar1");
    StatusBar1->AddPanel(clientWidth);
    // Created once the progress bar, status bar and cancel button exist, as it is given all three.
    // Running() dereferences it, so it must be in place before a handler can ask.
    view_ = std::make_unique<RunView>(*this, *Progress, *StatusBar1, CancelCommand);
    view_->OnStateChange = [this] { UpdateCommands(); };
    view_->OnEnd = [this](const OldSimulationRun& run) {
        FillParameters();
        RunEnded(run);
    };
    CancelCommand->OnClick = [this] { view_->Cancel(); };

    OnActivate = [this] { FormActivate(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
}

// Placed here for the sake of view_: the unique_ptr needs the full RunView type to delete it.
TGenDistrStatBase::~TGenDistrStatBase() = default;

// A fit blocks inside its handler and is marked by fitting_; a simulation is tracked by the view.
// Code that must wait for either asks here, not the view alone.
bool TGenDistrStatBase::Running() const { return fitting_ || view_->Running(); }

void TGenDistrStatBase::StartRun(const std::shared_ptr<OldSimulationRun>& run) { view_->Start(run); }

bool TGenDistrStatBase::LawsListed() const { return DistrManagerImpl::Instance()->ChangeNumber() == listed_; }

void TGenDistrStatBase::SetHypothesis(bool h0, Distribution* law) {
    // A law no record holds is still taken, with no number: it is not kept.
    (h0 ? h0_ : h1_) = LawRef{law, DistrManagerImpl::Instance()->Ref(law).id};
}

// Asks the registry about the stored reference instead of testing the pointer, which may still be
// non-null after its record has gone.
bool TGenDistrStatBase::HypothesisKept(bool h0) const {
    return DistrManagerImpl::Instance()->Get(h0 ? h0_ : h1_) != nullptr;
}

// Both lists get the same laws in the same order, and each selection is found again by object,
// since indexes may shift when the registry changes. Recording the change number makes the new
// pointers valid for LawsListed.
void TGenDistrStatBase::FillLawLists() {
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    DistrListH0->Clear();
    DistrListH1->Clear();
    for (auto it = laws->Begin(); it != laws->End(); ++it) {
        DistrListH0->AddItem(it->law->GetName(0), it->law);
        DistrListH1->AddItem(it->law->GetName(0), it->law);
    }
    listed_ = laws->ChangeNumber();
    shellui::SelectComboItemByObject(DistrListH0, H0());
    shellui::SelectComboItemByObject(DistrListH1, H1());
}

void TGenDistrStatBase::FillParameters() {
    FillLawParameters(*ParametersH0, H0());
    FillLawParameters(*ParametersH1, H1());
}

void TGenDistrStatBase::FillTests() {
    // Read before Clear, because no option stores the extra test's mark and it would be lost on
    // every activation. On the first fill the list is empty, so the mark starts off.
    const bool extraChecked = TestList->Count() > kTests && TestList->Checked(kTests);
    TestList->Clear();
    for (int i = 0; i < kTests; ++i) {
        TestList->AddItem(GoodnessOfFitStatisticName(i));
        TestList->SetChecked(i, Weight(i) > 0);
    }
    // Reached from activation rather than from the constructor, where a derived override would not
    // yet be called.
    AddExtraTests();
    if (TestList->Count() > kTests) TestList->SetChecked(kTests, extraChecked);
}

void TGenDistrStatBase::ShowGroupType() {
    GroupType->Clear();
    for (int code = 1; code <= 6; ++code) GroupType->AddItem(GroupingMethodName(code));
    const int type = GlobalOptions.GroupType;
    // Codes start at 1 and items at 0: type 1 selects item 0 and type 6 item 5. A type outside
    // that range leaves nothing selected.
    GroupType->SetItemIndex(type >= 1 && type <= 6 ? type - 1 : -1);
}

// Looks the stored code up in the table: 5 selects item 3. A code that the table does not hold
// leaves the selection as it was.
void TGenDistrStatBase::ShowEstimateMethod() {
    for (int i = 0; i < kOldEstimatorCount; ++i)
        if (kOldEstimatorCodes[i] == GlobalOptions.EstimateMethod) EstimateMethod->SetItemIndex(i);
}

void TGenDistrStatBase::FormActivate() {
    SetDecimalPoint();
    // Coming back from elsewhere while the run goes on changes nothing.
    if (view_->Running()) return;
    // H0 and H1 stay what they were while the registry holds them: a law
    // made current elsewhere ("Параметры" of H1) does not become both.
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    // The hypotheses are settled before the lists are filled, because the fill selects them. If
    // neither is held any more, both become the current law and are then one and the same.
    if (!HypothesisKept(true)) SetHypothesis(true, laws->GetCurrent());
    if (!HypothesisKept(false)) SetHypothesis(false, laws->GetCurrent());
    // Up to the matching reset, changes to the guarded controls come from the options and must not
    // be written back to them.
    filling_ = true;
    FillLawLists();
    FillParameters();
    FillTests();
    GroupNumb->SetValue(GlobalOptions.GroupNumb);
    ShowGroupType();
    ShowEstimateMethod();
    Nik->SetChecked(GlobalOptions.Nik == 1);
    if (TrueHypothesis->ItemIndex() < 0) TrueHypothesis->SetItemIndex(0);
    UseSmirnovTransform->SetChecked(GlobalOptions.UseSmirnovTransform != 0);
    filling_ = false;
}

void TGenDistrStatBase::FormClose(CloseAction& action) {
    // A fit is inside this window's handler: it ends first. A simulation
    // is stopped and writes nothing.
    if (fitting_) {
        action = CloseAction::None;
        return;
    }
    view_->StopForClose();
    action = CloseAction::Hide;
}

void TGenDistrStatBase::DistrListChange(bool h0) {
    ComboBox* list = h0 ? DistrListH0 : DistrListH1;
    // The change number is checked before the item's object is used: after a registry change that
    // pointer may belong to a deleted law.
    if (list->ItemIndex() < 0 || !LawsListed()) return;
    SetHypothesis(h0, static_cast<Distribution*>(list->Object(list->ItemIndex())));
    FillParameters();
    LawChanged();
}

void TGenDistrStatBase::ParametersClickCheck(bool h0) {
    if (!LawsListed()) return;
    Distribution* law = h0 ? H0() : H1();
    if (law == nullptr) return;
    SetEstimatedFromChecks(h0 ? *ParametersH0 : *ParametersH1, *law);
    // One law for both hypotheses: the other list shows the same flags.
    if (H0() == H1()) {
        CheckListBox* other = h0 ? ParametersH1 : ParametersH0;
        // The flags are read back from the law, which SetEstimatedFromChecks has just updated, so
        // both lists show what is stored. The loop stops at the shorter of the parameter count and
        // the list.
        for (int i = 0; i < law->GetParameterCount() && i < other->Count(); ++i)
            other->SetChecked(i, law->GetEstimated(i) != 0);
    }
}

void TGenDistrStatBase::ParametersClick(bool h0) {
    if (!LawsListed()) return;
    Distribution* law = h0 ? H0() : H1();
    // The viewer is given no law, only its owner, so the law to show is made current first. It
    // stays current after the viewer closes.
    if (law != nullptr) DistrManagerImpl::Instance()->SetCurrent(law);
    {
        shellui::TDistrPar viewer(this);
        viewer.ShowModal();
    }
    // The viewer may have changed the laws, so both parameter lists are read again.
    FillParameters();
}

// The flag only picks the argument order: true passes H1 first and H0 second. The call runs on
// this thread, without a worker or copies, so it works on the registry's own laws. The inner block
// ends before the refill, so the commands are enabled again by then.
void TGenDistrStatBase::FitClick(bool toH1) {
    if (Running() || EngineBusy() || !LawsListed() || H0() == nullptr || H1() == nullptr) return;
    {
        RunScope run(*this);
        if (toH1)
            GetOldSimulations().FitLawToLaw(H1(), H0());
        else
            GetOldSimulations().FitLawToLaw(H0(), H1());
    }
    FillParameters();
}

void TGenDistrStatBase::TestListClickCheck() {
    // Each click rewrites all six weights as 1 or 0, not just the one clicked. Extra items are
    // passed over, as they have no weight.
    for (int i = 0; i < kTests && i < TestList->Count(); ++i) Weight(i) = TestList->Checked(i) ? 1 : 0;
}

void TGenDistrStatBase::EstimateMethodChange() {
    const int i = EstimateMethod->ItemIndex();
    if (i >= 0 && i < kOldEstimatorCount) GlobalOptions.EstimateMethod = kOldEstimatorCodes[i];
}

void TGenDistrStatBase::GroupTypeChange() {
    const int i = GroupType->ItemIndex();
    if (i < 0) return;
    // Items are zero-based and types start at 1, so item 5 becomes type 6, the one for which
    // UseOwnGroupNumber then replaces the group number.
    GlobalOptions.GroupType = i + 1;
    UseOwnGroupNumber();
}

void TGenDistrStatBase::GroupNumbChange() {
    if (!filling_) GlobalOptions.GroupNumb = GroupNumb->Value();
}

void TGenDistrStatBase::Button7Click() {
    if (!LawsListed() || H0() == nullptr) return;
    Graphs::TGraphForm graph(this);
    graph.AddDistribution(H0());
    // When both hypotheses are the same law it is drawn once; H0 is required, H1 is not.
    if (H1() != nullptr && H1() != H0()) graph.AddDistribution(H1());
    graph.Graph().SetPlotType(0);
    graph.Graph().FitAll();
    graph.ShowModal();
}

void TGenDistrStatBase::Button1Click() {
    if (Running() || EngineBusy()) return;
    // Laws listed before the registry changed may be gone.
    if (!LawsListed() || H0() == nullptr || H1() == nullptr) return;
    // Overrides rely on the checks above: no run under way, a free engine, a current list and two
    // non-null laws.
    Simulate();
}

// Returns a reference into GlobalOptions, so an assignment through it changes the option directly.
// FillTests reads through it and TestListClickCheck writes.
double& TGenDistrStatBase::Weight(int i) { return FitWeight(GlobalOptions, i); }

// True for 0, 2, 4, 5 and 6, the codes that the method list can show.
bool TGenDistrStatBase::KnownEstimateMethod(int code) {
    return std::find(std::begin(kOldEstimatorCodes), std::end(kOldEstimatorCodes), code) != std::end(kOldEstimatorCodes);
}

void TGenDistrStatBase::UseOwnGroupNumber() {
    if (GlobalOptions.GroupType != 6) return;
    GlobalOptions.GroupNumb = GlobalOptions.OwnGroupNumb;
    // The option is already set; the flag stops the field's change handler from storing the
    // field's value over it, as the field has limits of its own.
    filling_ = true;
    GroupNumb->SetValue(GlobalOptions.OwnGroupNumb);
    filling_ = false;
}

// The close, graph and cancel buttons are not in the list, so a run does not disable them here.
// Derived windows switch their own controls in RunControlsEnabled, which gets the same flag.
void TGenDistrStatBase::UpdateCommands() {
    const bool idle = !Running();
    for (Control* c : std::initializer_list<Control*>{Button1, Button3, Button4, Button5, Button6, DistrListH0,
                                                      DistrListH1, ParametersH0, ParametersH1, Number, Volume,
                                                      RandomInit, TrueHypothesis, TestList, Nik,
                                                      UseSmirnovTransform, GroupNumb, GroupType, EstimateMethod})
        c->SetEnabled(idle);
    RunControlsEnabled(idle);
}

// The flag must be set before UpdateCommands, which works out the idle state from Running().
TGenDistrStatBase::RunScope::RunScope(TGenDistrStatBase& form) : form_(form) {
    form_.fitting_ = true;
    form_.UpdateCommands();
}

// Being a destructor, this also runs when the fit throws, so the window does not stay disabled or
// refuse to close.
TGenDistrStatBase::RunScope::~RunScope() {
    form_.fitting_ = false;
    form_.UpdateCommands();
}

}  // namespace simui
