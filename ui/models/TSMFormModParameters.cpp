/*
 * Collects the sample size, the estimation method and the number of one parameter, and stores them
 * in the current time-series model. FormShow fills the parameter list from that model, and
 * FormClose writes all three settings back in one call under the statistics lock. The model is not
 * held between the two: each asks the registry for the current one, so it must stay current while
 * the window is open. The parameter values themselves are typed in a window of their own, opened
 * from here.
 */
#include "ui/models/TSMFormModParameters.h"

#include "core/Sync.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM_Manager.h"
#include "models/TSM.h"
#include "models/TSM_Manager.h"
#include "ui/models/TSMFormParameters.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

// Lets other windows open this one by its name without including its header.
const shellui::WindowItemRegistrar registrar("TSMFormModParameters",
                                             [](Form& owner) { TTSMFormModParameters::Open(&owner); });
const shellui::StartupWindowRegistrar startup(11, "TSMFormModParameters",
                                              [](Form&) -> Form* { return new TTSMFormModParameters; });

}  // namespace

TTSMFormModParameters::TTSMFormModParameters(Form* owner) : Form("TSMFormModParameters", owner) {
    SetCaption("Параметры моделирования");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(263, 189);

    Label4 = new Label(this, "Label4", "Объем выборки (n):");
    Label4->SetBounds(8, 12, 130, 16);
    CSpinEdit2 = new SpinEdit(this, "CSpinEdit2");
    CSpinEdit2->SetBounds(150, 8, 105, 22);
    CSpinEdit2->SetLimits(1, 1000000);
    CSpinEdit2->SetIncrement(10);
    CSpinEdit2->SetValue(100);
    Label1 = new Label(this, "Label1", "Ввод значений параметров");
    Label1->SetBounds(8, 42, 180, 16);
    SpeedButton1 = new PictureButton(this, "SpeedButton1", "...");
    SpeedButton1->SetBounds(225, 38, 30, 25);
    SpeedButton1->SetHint("Ввод значений параметров");
    Label2 = new Label(this, "Label2", "Метод оценивания");
    Label2->SetBounds(8, 70, 200, 16);
    ComboBox1 = new ComboBox(this, "ComboBox1", ComboStyle::DropDownList);
    ComboBox1->SetBounds(8, 88, 247, 22);
    // A single method is offered, the first of the SEM table; its caption is turned back into a
    // key on closing.
    ComboBox1->AddItem(SEM_Manager::kMethods[0].caption);
    ComboBox1->SetItemIndex(0);
    Label8 = new Label(this, "Label8", "Параметр");
    Label8->SetBounds(8, 124, 100, 16);
    ComboBox3 = new ComboBox(this, "ComboBox3", ComboStyle::DropDownList);
    ComboBox3->SetBounds(150, 120, 105, 22);
    Button1 = new Button(this, "Button1", "OK");
    Button1->SetBounds(165, 154, 90, 27);

    // OK only closes: the storing hangs on OnClose, so the button and the close box take the same
    // path.
    Button1->OnClick = [this] { Close(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](CloseAction&) { FormClose(); };
    FinishCreate();
}

// The check comes before the form is made, so without a current model no window appears at all.
void TTSMFormModParameters::Open(Form* owner) {
    if (TSM_Manager::Instance()->Current() == 0) return;
    TTSMFormModParameters form(owner);
    form.ShowModal();
}

void TTSMFormModParameters::FormShow() {
    ComboBox3->Clear();
    if (const SEM* model = TSM_Manager::Instance()->CurrentModel())
        for (const std::string& name : model->ParameterNames()) ComboBox3->AddItem(name);
    // A model without parameters leaves the list empty and the index at -1, which FormClose stores
    // as parameter 0.
    ComboBox3->SetItemIndex(ComboBox3->Count() > 0 ? 0 : -1);
}

void TTSMFormModParameters::FormClose() {
    TSM* model = TSM_Manager::Instance()->CurrentModel();
    if (!model) return;
    const int index = ComboBox1->ItemIndex();
    // With no method selected the key is asked for an empty caption, so ItemText never gets a
    // negative index.
    const std::string method = TSM_Manager::MethodKey(index >= 0 ? ComboBox1->ItemText(index) : std::string());
    syscore::AutoLock lock(ModelStatisticsLock());
    // Parameters are numbered from 1 in the model: the first entry, index 0, is stored as 1.
    model->SetModelingParameters(CSpinEdit2->Value(), method, ComboBox3->ItemIndex() + 1);
}

void TTSMFormModParameters::SpeedButton1Click() {
    // The inner window is modal on top of this one; an error that escapes it ends in a box and
    // this window stays.
    modelsui::RunGuarded("Возникла ошибка", [this] { TTSMFormParameters::Open(this); });
}
