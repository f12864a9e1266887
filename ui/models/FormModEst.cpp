/*
 * Gathers the settings for a simulation study of a model's estimates and starts it on the
 * registry's current model. The constructor builds the controls, hands them to a StudyRun and then
 * ties the buttons to it. Button1Click copies the settings into locals and passes them, with the
 * run's progress callback, to SimulateEstimates. The cancel button and the close handler act on
 * that same run, and the window refuses to close while it is going.
 */
#include "ui/models/FormModEst.h"

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "ui/models/FormParameter.h"
#include "ui/models/StudyRun.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

TFormModEst::TFormModEst(Form* owner) : Form("FormModEst", owner) {
    SetCaption("Распределение оценок");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(300, 300);

    Label1 = new Label(this, "Label1", "Метод оценивания");
    Label1->SetBounds(8, 8, 200, 16);
    ComboBox1 = new ComboBox(this, "ComboBox1", ComboStyle::DropDownList);
    ComboBox1->SetBounds(8, 26, 284, 22);
    // The items keep the order of kMethods, because Button1Click passes the selected index on as
    // the method: the third caption sends 2. Sorting or filtering them would break that match.
    for (const EstimationMethod& method : SEM_Manager::kMethods) ComboBox1->AddItem(method.caption);
    ComboBox1->SetItemIndex(0);
    CheckBox1 = new CheckBox(this, "CheckBox1", "Оценивание приведенной формы");
    CheckBox1->SetBounds(8, 56, 284, 18);
    Label5 = new Label(this, "Label5", "xi1:");
    Label5->SetBounds(8, 86, 30, 16);
    Edit1 = new toolkit::Edit(this, "Edit1");
    Edit1->SetBounds(40, 82, 90, 22);
    Edit1->SetText("1");
    Label6 = new Label(this, "Label6", "xi2");
    Label6->SetBounds(160, 86, 30, 16);
    Edit2 = new toolkit::Edit(this, "Edit2");
    Edit2->SetBounds(192, 82, 100, 22);
    Edit2->SetText("1");

    GroupBox1 = new GroupBox(this, "GroupBox1", "Параметры моделирования");
    GroupBox1->SetBounds(8, 114, 284, 108);
    // The helper gets the addresses of the label and spin fields and fills them in, so CSpinEdit1
    // to CSpinEdit3 are not usable before this call.
    modelsui::AddSpinRows(GroupBox1, {
        {&Label2, "Label2", "Количество выборок", &CSpinEdit1, "CSpinEdit1", 2000, 1, 100},
        {&Label3, "Label3", "Объем выборки", &CSpinEdit2, "CSpinEdit2", 100, 1, 10},
        {&Label4, "Label4", "Начальное значение ГСЧ", &CSpinEdit3, "CSpinEdit3", 100, 5, 1},
    }, 22, {166, 176, 100});

    SpeedButton1 = new PictureButton(this, "SpeedButton1", "Параметры");
    SpeedButton1->SetBounds(8, 232, 86, 25);
    SpeedButton1->SetHint("Ввод значений параметров");
    Button1 = new Button(this, "Button1", "Моделировать");
    Button1->SetBounds(100, 231, 100, 27);
    Button2 = new Button(this, "Button2", "Отмена");
    Button2->SetCancel(true);
    Button2->SetBounds(206, 231, 86, 27);
    Button2->SetModalResult(mrCancel);
    CGauge1 = new ProgressBar(this, "CGauge1");
    CGauge1->SetBounds(8, 270, 284, 18);
    CGauge1->SetRange(0, 2000);

    // Comes after the controls, whose pointers it takes, and before any handler can use run_.
    // Button2 is kept out of the list, as it has to work while a run is going.
    run_ = std::make_unique<modelsui::StudyRun>(
        CGauge1, std::vector<Control*>{ComboBox1, CheckBox1, Edit1, Edit2, GroupBox1, SpeedButton1, Button1});
    // A run in progress stops first; the window closes when it has.
    OnClose = [this](CloseAction& action) {
        if (run_->Running()) {
            run_->Cancel();
            action = CloseAction::None;
        }
    };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { run_->Cancel(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    FinishCreate();
}

TFormModEst::~TFormModEst() = default;

void TFormModEst::Open(Form* owner) {
    TFormModEst form(owner);
    form.ShowModal();
}

void TFormModEst::SpeedButton1Click() {
    modelsui::RunGuarded("Возникла ошибка", [this] { TFormParameter::Open(this); });
}

void TFormModEst::Button1Click() {
    // The window goes on answering during a run, so a second start is dropped here.
    if (run_->Running()) return;
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) return;
    TraceMessage("Моделирование выборок оценок для модели " + model->Name());
    modelsui::RunGuarded("Ошибка моделирования", [&] {
        // An unreadable xi stops the run before anything is written.
        const double xi1 = ParseReal(Edit1->Text());
        const double xi2 = ParseReal(Edit2->Text());
        // Read before the start, so one set of settings holds for the whole run. N and n differ in
        // case only and travel as neighbouring integers; swapping them would still compile.
        const int N = CSpinEdit1->Value();
        const int n = CSpinEdit2->Value();
        const int seed = CSpinEdit3->Value();
        const int method = ComboBox1->ItemIndex();
        const bool reducedForm = CheckBox1->Checked();
        // The lambda refers to this method's locals, so Run must be done with it before returning.
        run_->Run([&](const SEM::StudyProgress& progress) {
            model->SimulateEstimates(modelsui::ModelsFolder(), N, n, seed, method, xi1, xi2, reducedForm, progress);
        });
    });
}
