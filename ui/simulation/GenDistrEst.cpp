/*
 * Shows a modal dialog that simulates how the parameter estimates of one registry law are
 * distributed. Activation fills the law list with raw registry pointers and records the registry's
 * change number, which the handlers compare before they use a listed law. The start button copies
 * the current law into a run, adds one engine call to it and hands the run to the view. The view
 * reports each change of state, and the fields are then switched off or on. While a run is under
 * way, activation and a second start do nothing.
 */
#include "ui/simulation/GenDistrEst.h"

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/WindowTable.h"
#include "ui/simulation/LawParameterList.h"
#include "ui/simulation/OldSimulationRun.h"
#include "ui/simulation/OldSimulations.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ToolBars.h"

namespace simui {

using namespace toolkit;

namespace {

// The limits are set before the value, so the starting value meets a control that already has its
// range. The label is named after the field: "Number" gets "NumberLabel".
SpinEdit* Spin(Control* parent, const std::string& name, const std::string& caption, int top, int min, int max,
               int step, int value) {
    auto* label = new Label(parent, name + "Label", caption);
    label->SetBounds(8, top + 4, 200, 16);
    auto* spin = new SpinEdit(parent, name);
    spin->SetBounds(212, top, 100, 24);
    spin->SetLimits(min, max);
    spin->SetIncrement(step);
    spin->SetValue(value);
    return spin;
}

// Constructing this static object registers the opener, so no other code here has to do it. The
// main form passed to the opener becomes the dialog's owner.
const shellui::WindowItemRegistrar registrar("GenEst", [](Form& main) { OpenGenDistrEst(&main); });

}  // namespace

TGenDistrEst::TGenDistrEst(Form* owner) : Form("GenDistrEst", owner) {
    SetCaption("Моделирование распределений оценок параметров");
    // Room below the fields for the run's progress and state.
    SetClientSize(536, 262);
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::MainFormCenter);
    SetHelpContext(48);

    auto* lawBox = new GroupBox(this, "GroupBox1", "Закон распределения");
    lawBox->SetBounds(8, 4, 520, 80);
    DistrList = new ComboBox(lawBox, "DistrList");
    DistrList->SetBounds(8, 20, 200, 24);
    DistrList->OnChange = [this] { DistrListChange(); };
    auto* parametersLabel = new Label(lawBox, "ParametersLabel", "Параметры");
    parametersLabel->SetBounds(216, 24, 70, 16);
    Parameters = new CheckListBox(lawBox, "Parameters");
    Parameters->SetBounds(290, 16, 222, 56);
    Parameters->OnClickCheck = [this] { ParametersClickCheck(); };

    Number = Spin(this, "Number", "Количество выборок (N)", 90, 100, 1000000, 100, 100);
    Number->SetHint("Количество выборок");
    Volume = Spin(this, "Volume", "Объемы выборок (n)", 118, 1, 1000000, 10, 20);
    Alpha = Spin(this, "Alpha", "Наблюдаемая часть (%%)", 146, 5, 100, 1, 100);
    RandomInit = Spin(this, "RandomInit", "Начальное значение  ГСЧ", 174, 5, 1000000, 1, 100);
    CensType = new RadioGroup(this, "CensType", "Тип цензурирования");
    CensType->SetBounds(328, 90, 200, 72);
    CensType->AddItem("Тип I");
    CensType->AddItem("Тип II");
    CensType->SetItemIndex(0);
    Button1 = new Button(this, "Button1", "Моделировать");
    Button1->SetBounds(328, 176, 96, 28);
    Button1->OnClick = [this] { Button1Click(); };
    Button2 = new Button(this, "Button2", "Отмена");
    Button2->SetBounds(432, 176, 96, 28);
    Button2->OnClick = [this] { Button2Click(); };
    Progress = new ProgressBar(this, "Progress");
    Progress->SetBounds(8, 214, 520, 18);
    StatusBar1 = new StatusBar(this, "StatusBar1");
    StatusBar1->AddPanel(520);
    // The view takes the progress bar and the status bar by reference, so both must exist first.
    // The null stands where a window with a separate cancel button passes it; here Button2 plays
    // both parts.
    view_ = std::make_unique<RunView>(*this, *Progress, *StatusBar1, nullptr);
    view_->OnStateChange = [this] { UpdateCommands(); };

    OnActivate = [this] { FormActivate(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

// Defined here because the header only forward-declares RunView, and unique_ptr can delete it only
// where the type is complete.
TGenDistrEst::~TGenDistrEst() = default;

bool TGenDistrEst::Running() const { return view_->Running(); }

void TGenDistrEst::FormActivate() {
    // Coming back from elsewhere while the run goes on changes nothing.
    if (Running()) return;
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    law_ = laws->GetCurrent();
    DistrList->Clear();
    for (auto it = laws->Begin(); it != laws->End(); ++it) DistrList->AddItem(it->law->GetName(0), it->law);
    // Recorded together with the fill: the list items are raw pointers, usable only while the
    // registry still has this number.
    listed_ = laws->ChangeNumber();
    shellui::SelectComboItemByObject(DistrList, law_);
    FillLawParameters(*Parameters, law_);
}

void TGenDistrEst::FormClose(CloseAction&) {
    // Closing stops the run; it writes nothing then.
    view_->StopForClose();
}

// law_ is not cleared when the registry changes, so code that dereferences the choice should get
// it through here.
Distribution* TGenDistrEst::ChosenLaw() const {
    return DistrManagerImpl::Instance()->ChangeNumber() == listed_ ? law_ : nullptr;
}

void TGenDistrEst::DistrListChange() {
    if (DistrList->ItemIndex() < 0 || DistrManagerImpl::Instance()->ChangeNumber() != listed_) return;
    law_ = static_cast<Distribution*>(DistrList->Object(DistrList->ItemIndex()));
    FillLawParameters(*Parameters, law_);
    // Button1Click simulates the registry's current law, not law_, so a choice in the list must be
    // made current to take effect.
    DistrManagerImpl::Instance()->SetCurrent(law_);
}

// The marks go into the registry's own law; a run started later takes them along in its copy.
void TGenDistrEst::ParametersClickCheck() {
    if (Distribution* law = ChosenLaw()) SetEstimatedFromChecks(*Parameters, *law);
}

void TGenDistrEst::Button1Click() {
    if (Running() || EngineBusy()) return;
    // The engine simulates the current law, which the list chose.
    const Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (law == nullptr) return;
    auto run = std::make_shared<OldSimulationRun>();
    Distribution* copy = run->Keep(*law);
    // The fields are read here, on the GUI thread, and captured as plain integers, so the engine
    // call on the worker touches no controls.
    const int N = Number->Value(), n = Volume->Value(), observed = Alpha->Value(), seed = RandomInit->Value();
    // Index 1 (type II) gives 1; index 0 gives 0, and so does -1, when nothing is selected.
    const int censoring = CensType->ItemIndex() == 1 ? 1 : 0;
    run->Add([=](OldSimulations& engine) { return engine.SimulateEstimates(copy, N, n, observed, seed, censoring); });
    view_->Start(run);
}

void TGenDistrEst::Button2Click() {
    // "Отмена" stops a run under way; otherwise it closes the window.
    if (Running())
        view_->Cancel();
    else
        Close();
}

// Button2 is left out on purpose: it must stay usable during a run, when it cancels instead of
// closing. The list type is spelled out because the controls are pointers to different classes.
void TGenDistrEst::UpdateCommands() {
    const bool idle = !Running();
    for (Control* c : std::initializer_list<Control*>{Button1, DistrList, Parameters, Number, Volume, Alpha,
                                                      RandomInit, CensType})
        c->SetEnabled(idle);
}

void OpenGenDistrEst(Form* owner) {
    TGenDistrEst form(owner);
    form.ShowModal();
}

}  // namespace simui
