/*
 * Collects the settings of a simulation study and writes them into the current model in one call.
 * Showing the window fills the equation and parameter lists from that model; the other controls
 * start from the constructor's defaults. OK and closing both go through Store, and stored_ keeps a
 * successful OK from storing a second time. Store reads and checks the input first and takes the
 * statistics lock only for the write.
 */
#include "ui/models/FormModelingParameters.h"

#include "core/Sync.h"
#include "core/TextUtils.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "ui/models/FormParameter.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

// The simulation-study window opens it by this name; the start-up instance
// is never shown.
const shellui::WindowItemRegistrar registrar("FormModelingParameters",
                                             [](Form& owner) { TFormModelingParameters::Open(&owner); });
// Registered from a namespace-scope constant, so no other code has to call it. The Form handed in
// is ignored, and the start-up instance has no owner.
const shellui::StartupWindowRegistrar startup(7, "FormModelingParameters",
                                              [](Form&) -> Form* { return new TFormModelingParameters; });

}  // namespace

TFormModelingParameters::TFormModelingParameters(Form* owner) : Form("FormModelingParameters", owner) {
    SetCaption("Параметры моделирования");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(330, 330);

    Label4 = new Label(this, "Label4", "Объем выборки (n):");
    Label4->SetBounds(8, 12, 160, 16);
    CSpinEdit2 = new SpinEdit(this, "CSpinEdit2");
    CSpinEdit2->SetBounds(176, 8, 146, 22);
    // The limits keep the sample size at 1 or more, which is why Store checks only the depth.
    CSpinEdit2->SetLimits(1, 1000000);
    CSpinEdit2->SetIncrement(10);
    CSpinEdit2->SetValue(100);
    Label1 = new Label(this, "Label1", "Ввод значений параметров");
    Label1->SetBounds(8, 42, 200, 16);
    SpeedButton1 = new PictureButton(this, "SpeedButton1", "Параметры");
    SpeedButton1->SetBounds(222, 38, 100, 25);
    SpeedButton1->SetHint("Ввод значений параметров");
    Label2 = new Label(this, "Label2", "Метод оценивания");
    Label2->SetBounds(8, 70, 200, 16);
    ComboBox1 = new ComboBox(this, "ComboBox1", ComboStyle::DropDownList);
    ComboBox1->SetBounds(8, 88, 314, 22);
    // Items follow the order of kMethods. Store later turns the chosen caption back into the
    // method's key.
    for (const EstimationMethod& method : SEM_Manager::kMethods) ComboBox1->AddItem(method.caption);
    ComboBox1->SetItemIndex(0);
    Label10 = new Label(this, "Label10", "xi1:");
    Label10->SetBounds(8, 122, 30, 16);
    Edit2 = new toolkit::Edit(this, "Edit2");
    Edit2->SetBounds(40, 118, 100, 22);
    Edit2->SetText("1");
    Label11 = new Label(this, "Label11", "xi2");
    Label11->SetBounds(180, 122, 30, 16);
    Edit3 = new toolkit::Edit(this, "Edit3");
    Edit3->SetBounds(222, 118, 100, 22);
    Edit3->SetText("1");
    CheckBox1 = new CheckBox(this, "CheckBox1", "Оценить сначала структурные параметры");
    CheckBox1->SetBounds(8, 150, 314, 18);
    Label7 = new Label(this, "Label7", "Номер уравнения");
    Label7->SetBounds(8, 182, 160, 16);
    ComboBox2 = new ComboBox(this, "ComboBox2", ComboStyle::DropDownList);
    ComboBox2->SetBounds(176, 178, 146, 22);
    Label8 = new Label(this, "Label8", "Параметр");
    Label8->SetBounds(8, 214, 160, 16);
    ComboBox3 = new ComboBox(this, "ComboBox3", ComboStyle::DropDownList);
    ComboBox3->SetBounds(176, 210, 146, 22);
    Label9 = new Label(this, "Label9", "Глубина прогноза");
    Label9->SetBounds(8, 246, 160, 16);
    Edit1 = new toolkit::Edit(this, "Edit1");
    Edit1->SetBounds(176, 242, 146, 22);
    Button1 = new Button(this, "Button1", "OK");
    Button1->SetDefault(true);
    Button1->SetBounds(232, 290, 90, 27);

    Button1->OnClick = [this] { Button1Click(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

void TFormModelingParameters::Open(Form* owner) {
    // Current() is 0 when no model is selected, and then there is nothing to set.
    if (SEM_Manager::Instance()->Current() == 0) return;
    TFormModelingParameters form(owner);
    form.ShowModal();
}

void TFormModelingParameters::FormShow() {
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    ComboBox2->Clear();
    ComboBox3->Clear();
    if (model) {
        // Item i - 1 stands for equation i, so the index plus 1 gives the number back in Store.
        for (int i = 1; i <= model->EndogenousCount(); ++i) ComboBox2->AddItem(std::to_string(i));
        for (const std::string& name : model->ParameterNames()) ComboBox3->AddItem(name);
    }
    // An empty list gets index -1, which Store turns into 0, a number that no equation or
    // parameter has.
    ComboBox2->SetItemIndex(ComboBox2->Count() > 0 ? 0 : -1);
    ComboBox3->SetItemIndex(ComboBox3->Count() > 0 ? 0 : -1);
    // The Hotelling criterion needs a horizon of at least 1: with 0 every
    // replicate of a study would fail.
    Edit1->SetText("1");
}

// "OK" stores at once, so that a refusal keeps the window open; the other
// ways of closing store here.
void TFormModelingParameters::Button1Click() {
    // The modal result is set only after a successful store; the close that follows then finds
    // stored_ true.
    if (Store()) SetModalResult(mrOk);
}

// A refused depth vetoes the close, so the user can mend the text instead of losing the settings.
void TFormModelingParameters::FormClose(CloseAction& action) {
    if (!stored_ && !Store()) action = CloseAction::None;
}

// Checks the depth, gathers the remaining settings and hands them to the model together. Without a
// current model it reports success, since otherwise the window could not be closed.
bool TFormModelingParameters::Store() {
    SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) return stored_ = true;
    // The leading number of each text, 0 when there is none.
    const int depth = ToInt(Edit1->Text());
    // A text of 12 gives 12 and passes; an empty text gives 0 and is refused.
    if (depth < 1) {
        modelsui::ErrorBox("Ошибка ввода");
        return false;
    }
    // Unlike the depth, these two are not checked: a text without a number goes into the model as
    // 0.
    const double xi1 = ToDouble(Edit2->Text());
    const double xi2 = ToDouble(Edit3->Text());
    // The flag is the reverse of the box: ticked, meaning structural parameters first, gives 0,
    // and unticked gives 1.
    const int estReduceForm = CheckBox1->Checked() ? 0 : 1;
    const int index = ComboBox1->ItemIndex();
    const std::string method = SEM_Manager::MethodKey(index >= 0 ? ComboBox1->ItemText(index) : std::string());
    // Taken after the error box and the parsing, so a run that needs the lock does not wait for
    // the user.
    syscore::AutoLock lock(ModelStatisticsLock());
    model->SetModelingParameters(CSpinEdit2->Value(), method, estReduceForm, xi1, xi2, depth,
                                 ComboBox2->ItemIndex() + 1, ComboBox3->ItemIndex() + 1);
    // The assignment both marks the settings as stored and supplies the true result.
    return stored_ = true;
}

void TFormModelingParameters::SpeedButton1Click() {
    // The guard shows a failure from the parameter window as a message, so it does not escape from
    // this handler.
    modelsui::RunGuarded("Возникла ошибка", [this] { TFormParameter::Open(this); });
}
