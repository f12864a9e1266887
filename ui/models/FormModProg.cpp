/*
 * Sets up and starts a forecast simulation on the registry's current model. FormShow proposes a
 * distribution for the ellipsoid test and keeps it in step with the sample size. Button1Click
 * works in two guarded stages: first the typed numbers and the critical value are worked out, then
 * SimulateForecasts runs under the shared StudyRun. A failure in the first stage means that
 * nothing is simulated. Cancelling and closing go through the same run_ object, which therefore
 * has to exist before the handlers fire.
 */
#include "ui/models/FormModProg.h"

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

TFormModProg::TFormModProg(Form* owner) : Form("FormModProg", owner) {
    SetCaption("Моделирование");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(300, 372);

    GroupBox1 = new GroupBox(this, "GroupBox1", "Параметры моделирования");
    GroupBox1->SetBounds(8, 8, 284, 134);
    modelsui::AddSpinRows(GroupBox1, {
        {&Label1, "Label1", "Количество выборок", &CSpinEdit1, "CSpinEdit1", 2000, 1, 100},
        {&Label2, "Label2", "Объем выборки", &CSpinEdit2, "CSpinEdit2", 100, 1, 10},
        {&Label3, "Label3", "Начальное значение ГСЧ", &CSpinEdit3, "CSpinEdit3", 100, 5, 1},
        {&Label4, "Label4", "Глубина прогноза", &CSpinEdit4, "CSpinEdit4", 1, 1, 1},
    }, 22, {166, 176, 100});

    Label7 = new Label(this, "Label7", "Метод оценивания");
    Label7->SetBounds(8, 150, 200, 16);
    ComboBox1 = new ComboBox(this, "ComboBox1", ComboStyle::DropDownList);
    ComboBox1->SetBounds(8, 168, 284, 22);
    // Button1Click sends the index of the chosen item as the method, so the items must stay in the
    // order of kMethods.
    for (const EstimationMethod& method : SEM_Manager::kMethods) ComboBox1->AddItem(method.caption);
    ComboBox1->SetItemIndex(0);
    CheckBox1 = new CheckBox(this, "CheckBox1", "Сначала оценить структурную форму");
    CheckBox1->SetBounds(8, 198, 284, 18);
    Label8 = new Label(this, "Label8", "xi1:");
    Label8->SetBounds(8, 228, 30, 16);
    Edit3 = new toolkit::Edit(this, "Edit3");
    Edit3->SetBounds(40, 224, 90, 22);
    Edit3->SetText("1");
    Label9 = new Label(this, "Label9", "xi2");
    Label9->SetBounds(160, 228, 30, 16);
    Edit4 = new toolkit::Edit(this, "Edit4");
    Edit4->SetBounds(192, 224, 100, 22);
    Edit4->SetText("1");
    Label5 = new Label(this, "Label5", "% точка");
    Label5->SetBounds(8, 258, 100, 16);
    Edit2 = new toolkit::Edit(this, "Edit2");
    Edit2->SetBounds(112, 254, 180, 22);
    Edit2->SetText("0.1");
    Label6 = new Label(this, "Label6", "Распределение");
    Label6->SetBounds(8, 286, 100, 16);
    Edit1 = new toolkit::Edit(this, "Edit1");
    Edit1->SetBounds(112, 282, 180, 22);

    SpeedButton1 = new PictureButton(this, "SpeedButton1", "Параметры");
    SpeedButton1->SetBounds(8, 314, 86, 25);
    SpeedButton1->SetHint("Ввод значений параметров и распределения шума");
    Button1 = new Button(this, "Button1", "Моделировать");
    Button1->SetBounds(100, 313, 100, 27);
    Button2 = new Button(this, "Button2", "Отмена");
    Button2->SetCancel(true);
    Button2->SetBounds(206, 313, 86, 27);
    Button2->SetModalResult(mrCancel);
    CGauge1 = new ProgressBar(this, "CGauge1");
    CGauge1->SetBounds(8, 346, 284, 18);
    CGauge1->SetRange(0, 2000);

    // The list holds the inputs and the two buttons that must rest during a run; Button2 is absent
    // because it stops the run. GroupBox1 stands for the four spin edits placed in it.
    run_ = std::make_unique<modelsui::StudyRun>(
        CGauge1, std::vector<Control*>{GroupBox1, ComboBox1, CheckBox1, Edit3, Edit4, Edit2, Edit1, SpeedButton1,
                                       Button1});
    OnShow = [this] { FormShow(); };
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

// Defaulted here and not in the header, where StudyRun is only declared: unique_ptr needs the
// complete type to delete it.
TFormModProg::~TFormModProg() = default;

void TFormModProg::Open(Form* owner) {
    TFormModProg form(owner);
    form.ShowModal();
}

void TFormModProg::FormShow() {
    // The law of the ellipsoid's bound for the sample size shown; it follows
    // the size until the user types a law of their own.
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    // Without a model the law stays empty and no OnChange is set; Button1Click does nothing in
    // that case either.
    if (!model) return;
    Edit1->SetText(modelsui::ForecastLawText(*model, CSpinEdit2->Value()));
    // The closure keeps the last proposed text in its own copy, last, which is why it is mutable.
    // It is taken from Edit1 after the first proposal has been set, so the two start equal. Going
    // from 100 to 110 observations replaces the text if it still equals last; an edited text is
    // left alone, and last with it. Typing the last proposal back in makes the law follow the size
    // again.
    CSpinEdit2->OnChange = [this, last = Edit1->Text()]() mutable {
        const SEM* current = SEM_Manager::Instance()->CurrentModel();
        if (!current || Edit1->Text() != last) return;
        last = modelsui::ForecastLawText(*current, CSpinEdit2->Value());
        Edit1->SetText(last);
    };
}

void TFormModProg::SpeedButton1Click() {
    modelsui::RunGuarded("Возникла ошибка", [this] { TFormParameter::Open(this); });
}

void TFormModProg::Button1Click() {
    if (run_->Running()) return;
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) return;
    const int N = CSpinEdit1->Value();
    const int n = CSpinEdit2->Value();
    const int seed = CSpinEdit3->Value();
    const int h = CSpinEdit4->Value();
    const int method = ComboBox1->ItemIndex();
    // The box asks for the structural form first, so the flag is its negation: unticked gives
    // byOls = true.
    const bool byOls = !CheckBox1->Checked();
    // Declared outside the guarded block because the second stage needs them. The zeros never
    // reach the simulation, as a failed first stage returns.
    double xi1 = 0.0, xi2 = 0.0, q = 0.0;
    // Nothing runs on a setting that cannot be read or a law that is none.
    if (!modelsui::RunGuarded("Ошибка ввода", [&] {
            xi1 = ParseReal(Edit3->Text());
            xi2 = ParseReal(Edit4->Text());
            // The law comes from Edit1 and the point from Edit2, in that order; both are texts, so
            // the compiler would not notice an exchange.
            q = modelsui::CriticalValue(Edit1->Text(), Edit2->Text());
        })) {
        return;
    }
    TraceMessage("Моделирование прогнозов для модели " + model->Name());
    modelsui::RunGuarded("Ошибка моделирования", [&] {
        // The depth h goes before the seed and byOls before the method. The order differs from
        // that of SimulateEstimates, so a call copied from there would compile with its arguments
        // misplaced.
        run_->Run([&](const SEM::StudyProgress& progress) {
            model->SimulateForecasts(modelsui::ModelsFolder(), N, n, h, seed, byOls, method, xi1, xi2, q, progress);
        });
    });
}
