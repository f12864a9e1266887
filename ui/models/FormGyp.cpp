/*
 * Tests a hypothesis on the current model by comparing a computed statistic with a quantile of a
 * limiting law. Choosing a statistic enables just the inputs it needs and proposes a law text,
 * which depends on the model and an equation. The test then estimates if the statistic asks for
 * it, computes the value under the statistics lock, and turns law and level into a critical value.
 * The model's coefficients are saved before this and restored after it, so a test leaves them as
 * they were. Failed checks throw ModelError inside RunGuarded, which keeps the handlers free of
 * error paths.
 */
#include "ui/models/FormGyp.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/statistics/StatBase.h"
#include "params/ParameterKeys.h"
#include "ui/models/FormData.h"
#include "ui/models/FormParameter.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

// FormShow leaves the statistic with this caption off the list, so the text has to equal the
// registered caption exactly.
constexpr char kHotelling[] = "Статистика Хотеллинга";

// A law text, or the name of a registered law; ModelError when it gives none.
double Quantile(const std::string& lawText, double p) {
    // The text is first tried as a law to be created, which this function then owns through made.
    // Only if that yields nothing is it looked up as a registered name, and that law stays the
    // registry's. Empty text skips both and ends in ModelError.
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    std::unique_ptr<Distribution> made(lawText.empty() ? nullptr : laws->Create(lawText));
    const Distribution* law = made ? made.get() : (lawText.empty() ? nullptr : laws->FindByName(lawText));
    if (law == nullptr) throw ModelError();
    const double q = law->Quantile(p);
    // An infinite or NaN critical value would make the comparison in Button2Click meaningless, so
    // it counts as a failure.
    if (!std::isfinite(q)) throw ModelError();
    return q;
}

}  // namespace

TFormGyp::TFormGyp(Form* owner) : Form("FormGyp", owner) {
    SetCaption("Проверка гипотез");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(479, 264);

    Label1 = new Label(this, "Label1", "Статистика критерия:");
    Label1->SetBounds(8, 8, 200, 16);
    ListBox1 = new ListBox(this, "ListBox1");
    ListBox1->SetBounds(8, 26, 200, 116);
    Label4 = new Label(this, "Label4", "Метод оценивания");
    Label4->SetBounds(216, 8, 200, 16);
    ComboBox1 = new ComboBox(this, "ComboBox1", ComboStyle::DropDownList);
    ComboBox1->SetBounds(216, 26, 255, 22);
    // The row index goes to Estimate as the method, so the rows must keep the order of kMethods.
    for (const EstimationMethod& method : SEM_Manager::kMethods) ComboBox1->AddItem(method.caption);
    ComboBox1->SetItemIndex(0);
    Label10 = new Label(this, "Label10", "xi1:");
    Label10->SetBounds(216, 58, 30, 16);
    Edit3 = new toolkit::Edit(this, "Edit3");
    Edit3->SetBounds(248, 54, 80, 22);
    Edit3->SetText("1");
    Label11 = new Label(this, "Label11", "xi2");
    Label11->SetBounds(358, 58, 30, 16);
    Edit4 = new toolkit::Edit(this, "Edit4");
    Edit4->SetBounds(391, 54, 80, 22);
    Edit4->SetText("1");
    Label7 = new Label(this, "Label7", "Номер уравнения");
    Label7->SetBounds(216, 86, 130, 16);
    ComboBox2 = new ComboBox(this, "ComboBox2", ComboStyle::DropDownList);
    ComboBox2->SetBounds(358, 82, 113, 22);
    Label8 = new Label(this, "Label8", "Параметр");
    Label8->SetBounds(216, 114, 130, 16);
    ComboBox3 = new ComboBox(this, "ComboBox3", ComboStyle::DropDownList);
    ComboBox3->SetBounds(358, 110, 113, 22);
    Label2 = new Label(this, "Label2", "% точка");
    Label2->SetBounds(8, 154, 90, 16);
    Edit1 = new toolkit::Edit(this, "Edit1");
    Edit1->SetBounds(100, 150, 108, 22);
    Label3 = new Label(this, "Label3", "Распределение");
    Label3->SetBounds(216, 154, 100, 16);
    Edit2 = new toolkit::Edit(this, "Edit2");
    Edit2->SetBounds(316, 150, 155, 22);
    Verdict = new Memo(this, "Verdict");
    Verdict->SetBounds(8, 180, 463, 42);
    Verdict->SetReadOnly(true);
    Verdict->SetScrollBars(ScrollBars::None);
    Button1 = new Button(this, "Button1", "Ввод данных");
    Button1->SetBounds(8, 230, 110, 27);
    SpeedButton1 = new PictureButton(this, "SpeedButton1", "H0");
    SpeedButton1->SetBounds(124, 230, 50, 27);
    SpeedButton1->SetHint("Гипотеза H0");
    Button2 = new Button(this, "Button2", "Проверить");
    Button2->SetBounds(283, 230, 90, 27);
    Button3 = new Button(this, "Button3", "Отмена");
    Button3->SetCancel(true);
    Button3->SetBounds(381, 230, 90, 27);
    Button3->SetModalResult(mrCancel);

    ListBox1->OnClick = [this] { ListBox1Click(); };
    ComboBox2->OnChange = [this] { ComboBox2Select(); };
    ComboBox3->OnChange = [this] { ComboBox3Select(); };
    Button1->OnClick = [this] { Button1Click(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    OnShow = [this] { FormShow(); };
    FinishCreate();
}

void TFormGyp::Open(Form* owner) {
    TFormGyp form(owner);
    form.ShowModal();
}

// Fills the window from the model that is current when it is shown. Without a model both boxes
// stay empty with index -1, and the test later refuses to run.
void TFormGyp::FormShow() {
    ComboBox2->Clear();
    ComboBox3->Clear();
    if (const SEM* model = SEM_Manager::Instance()->CurrentModel()) {
        for (int i = 1; i <= model->EndogenousCount(); ++i) ComboBox2->AddItem(std::to_string(i));
        for (const std::string& name : model->ParameterNames()) ComboBox3->AddItem(name);
    }
    ComboBox2->SetItemIndex(ComboBox2->Count() > 0 ? 0 : -1);
    ComboBox3->SetItemIndex(ComboBox3->Count() > 0 ? 0 : -1);
    ListBox1->Clear();
    const StatManager& statistics = StatManager::Instance();
    // The registry counts from 1. Leaving one caption out means list rows need not match registry
    // numbers, which is why Chosen looks a statistic up by caption.
    for (int i = 1; i <= statistics.Count(); ++i)
        if (statistics.Caption(i) != kHotelling) ListBox1->AddItem(statistics.Caption(i));
    // No statistic is chosen yet, so its inputs are off until ListBox1Click enables what is
    // needed.
    for (Control* input : {static_cast<Control*>(ComboBox2), static_cast<Control*>(ComboBox3),
                           static_cast<Control*>(ComboBox1), static_cast<Control*>(Edit3),
                           static_cast<Control*>(Edit4)})
        input->SetEnabled(false);
    Edit1->SetText("0.01");
    Edit2->SetText(std::string());
    // Cleared together with Edit2: while the two are equal, the law counts as the window's own and
    // may be replaced.
    proposedLaw_.clear();
    Verdict->Clear();
}

const StatBase* TFormGyp::Chosen() const {
    const int row = ListBox1->ItemIndex();
    return row < 0 ? nullptr : StatManager::Instance().Find(ListBox1->ItemText(row));
}

void TFormGyp::ProposeLaw() {
    const StatBase* statistic = Chosen();
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!statistic || !model) return;
    // Rows count from 0 and equations from 1, so row 0 is equation 1, and an empty box (-1) gives
    // 0, which is no equation.
    int equation = ComboBox2->ItemIndex() + 1;
    // The t statistic concerns the equation of its parameter, whatever the
    // (disabled) equation box shows.
    if (statistic->HasParameter(ParamKey::num_param) && !statistic->HasParameter(ParamKey::num_eq))
        equation = model->EquationOfParameter(ComboBox3->ItemIndex() + 1);
    // Without a valid equation the proposal is empty, and Quantile refuses it unless the user
    // types a law.
    proposedLaw_ = equation >= 1 ? statistic->LimitingLaw(*model, equation) : std::string();
    Edit2->SetText(proposedLaw_);
}

void TFormGyp::ListBox1Click() {
    // Everything is switched off first, so inputs enabled for the previously chosen statistic do
    // not stay on.
    for (Control* input : {static_cast<Control*>(ComboBox2), static_cast<Control*>(ComboBox3),
                           static_cast<Control*>(ComboBox1), static_cast<Control*>(Edit3),
                           static_cast<Control*>(Edit4)})
        input->SetEnabled(false);
    const StatBase* statistic = Chosen();
    if (!statistic) return;
    for (const std::string& key : statistic->Keys()) {
        // One key stands for three inputs, because Estimate takes the method together with xi1 and
        // xi2.
        if (key == "Method") {
            ComboBox1->SetEnabled(true);
            Edit3->SetEnabled(true);
            Edit4->SetEnabled(true);
        } else if (key == ParamKey::num_eq) {
            ComboBox2->SetEnabled(true);
        } else if (key == ParamKey::num_param) {
            ComboBox3->SetEnabled(true);
        }
    }
    modelsui::RunGuarded("Ошибка", [this] { ProposeLaw(); });
}

void TFormGyp::ComboBox2Select() {
    modelsui::RunGuarded("Ошибка", [this] { ProposeLaw(); });
}

void TFormGyp::ComboBox3Select() {
    // The parameter box affects the law only when the statistic has a parameter and no equation
    // key; otherwise ProposeLaw reads the equation box, and a new proposal here would needlessly
    // overwrite a typed law.
    const StatBase* statistic = Chosen();
    if (statistic && statistic->HasParameter(ParamKey::num_param) && !statistic->HasParameter(ParamKey::num_eq))
        modelsui::RunGuarded("Ошибка", [this] { ProposeLaw(); });
}

// Laws whose degrees of freedom count the rows follow the data loaded here;
// a statistic chosen before there were data gets its law now.
void TFormGyp::Button1Click() {
    modelsui::RunGuarded("Возникла ошибка", [this] { TFormData::Open(this); });
    // A law that differs from the last proposal was typed by the user and is kept. Before any
    // statistic is chosen both texts are empty, and ProposeLaw returns without doing anything.
    if (Edit2->Text() == proposedLaw_) modelsui::RunGuarded("Ошибка", [this] { ProposeLaw(); });
}

void TFormGyp::SpeedButton1Click() {
    modelsui::RunGuarded("Возникла ошибка", [this] { TFormParameter::Open(this); });
}

void TFormGyp::Button2Click() {
    // Cleared before any check, so a failed test does not leave the previous verdict on show.
    Verdict->Clear();
    modelsui::RunGuarded("Ошибка", [this] {
        SEM* model = SEM_Manager::Instance()->CurrentModel();
        const int row = ListBox1->ItemIndex();
        if (!model || row < 0) throw ModelError();
        const std::string caption = ListBox1->ItemText(row);
        TraceMessage("Проверка по критерию с статистикой: " + caption);
        const StatBase* statistic = StatManager::Instance().Find(caption);
        if (!statistic) throw ModelError();
        // Both numbers are read even for a statistic without a method, whose boxes are disabled
        // but still hold their text.
        const double xi1 = ParseReal(Edit3->Text());
        const double xi2 = ParseReal(Edit4->Text());
        const int n = model->SampleSize();
        if (n < 1) throw ModelError();
        double v = 0.0;
        {
            syscore::AutoLock lock(ModelStatisticsLock());
            // Must come before the guard below is made, as the guard restores what is saved here.
            // The lock is declared first and so destroyed last, which means the coefficients are
            // back before other holders of the lock can see the model.
            model->SaveTrueCoefficients();
            // The entered coefficients come back however the computation ends.
            struct Restore {
                SEM* model;
                ~Restore() { model->RestoreTrueCoefficients(); }
            } restore{model};
            // Has to precede Compute, which then works on the estimated coefficients; other
            // statistics use the coefficients the model already has.
            if (statistic->HasParameter("Method")) model->Estimate(ComboBox1->ItemIndex(), xi1, xi2);
            v = statistic->Compute(*model, n, ComboBox2->ItemIndex() + 1, ComboBox3->ItemIndex() + 1, 0);
        }
        const double a = ParseReal(Edit1->Text());
        // The level is a fraction, so 0.01 passes while 0, 1 and 5 are refused. Written as a
        // negation, the test also refuses NaN.
        if (!(a > 0.0 && a < 1.0)) throw ModelError();
        const bool rightTailed = statistic->RightTailed();
        // A two-sided test splits the level between the tails: with 0.01 it takes the 0.995
        // quantile, a right-tailed one the 0.99 quantile. Using the absolute value below relies on
        // the law being symmetric about zero.
        const double c = Quantile(Edit2->Text(), rightTailed ? 1.0 - a : 1.0 - a / 2.0);
        // For a two-sided test with c = 2.576, v = -3 is rejected because 3 >= 2.576; a
        // right-tailed test would not reject it.
        const bool rejected = rightTailed ? v >= c : std::fabs(v) >= c;
        const std::string verdict = rejected ? "Гипотеза отвергается (" + ToString(std::fabs(v)) + ">" + ToString(c) + ")"
                                             : "Гипотеза не отвергается (" + ToString(std::fabs(v)) + "<=" +
                                                   ToString(c) + ")";
        TraceMessage(verdict);
        const std::string value = caption + " = " + ToString(v);
        Verdict->SetText(value + "\n" + verdict);
        Logger::Instance()->Log(value + ": " + verdict);
    });
}
