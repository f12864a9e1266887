#include "ui/models/FormPrognoz.h"

#include <cctype>
#include <charconv>

#include "core/NumberFormat.h"
#include "core/Sync.h"
#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/TMatrix.h"
#include "ui/models/FormData.h"
#include "ui/models/FormModProg.h"
#include "ui/models/StudyRun.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

TFormPrognoz::TFormPrognoz(Form* owner) : Form("FormPrognoz", owner) {
    SetCaption("Построение прогноза");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(760, 428);

    RadioGroup1 = new RadioGroup(this, "RadioGroup1", "Тип прогноза");
    RadioGroup1->SetBounds(8, 8, 240, 64);
    RadioGroup1->AddItem("Точечный прогноз");
    RadioGroup1->AddItem("Интервальный прогноз");
    RadioGroup1->SetItemIndex(0);
    Label7 = new Label(this, "Label7", "Метод оценивания");
    Label7->SetBounds(8, 80, 200, 16);
    ComboBox1 = new ComboBox(this, "ComboBox1", ComboStyle::DropDownList);
    ComboBox1->SetBounds(8, 98, 240, 22);
    // The index in this list is passed on as the method number, so the items must keep the order
    // of kMethods.
    for (const EstimationMethod& method : SEM_Manager::kMethods) ComboBox1->AddItem(method.caption);
    ComboBox1->SetItemIndex(0);
    CheckBox1 = new CheckBox(this, "CheckBox1", "Сначала оценить структурную форму");
    CheckBox1->SetBounds(8, 128, 240, 18);
    Label8 = new Label(this, "Label8", "xi1:");
    Label8->SetBounds(8, 158, 30, 16);
    Edit3 = new toolkit::Edit(this, "Edit3");
    Edit3->SetBounds(40, 154, 72, 22);
    Edit3->SetText("1");
    Label9 = new Label(this, "Label9", "xi2");
    Label9->SetBounds(130, 158, 30, 16);
    Edit4 = new toolkit::Edit(this, "Edit4");
    Edit4->SetBounds(162, 154, 86, 22);
    Edit4->SetText("1");
    Label3 = new Label(this, "Label3", "% точка");
    Label3->SetBounds(8, 188, 100, 16);
    Edit2 = new toolkit::Edit(this, "Edit2");
    Edit2->SetBounds(112, 184, 136, 22);
    Edit2->SetText("0.1");
    Label4 = new Label(this, "Label4", "Распределение");
    Label4->SetBounds(8, 214, 200, 16);
    Edit1 = new toolkit::Edit(this, "Edit1");
    Edit1->SetBounds(8, 232, 240, 22);
    Label10 = new Label(this, "Label10", "Глубина прогноза");
    Label10->SetBounds(8, 266, 130, 16);
    CSpinEdit1 = new SpinEdit(this, "CSpinEdit1");
    CSpinEdit1->SetBounds(148, 262, 100, 22);
    CSpinEdit1->SetLimits(1, 1000);
    CSpinEdit1->SetValue(1);

    Button1 = new Button(this, "Button1", "Ввод данных");
    Button1->SetBounds(8, 296, 118, 27);
    Button4 = new Button(this, "Button4", "Моделирование");
    Button4->SetBounds(130, 296, 118, 27);
    Button2 = new Button(this, "Button2", "Построить прогноз");
    Button2->SetBounds(8, 330, 240, 27);
    Button3 = new Button(this, "Button3", "Отмена");
    Button3->SetCancel(true);
    Button3->SetBounds(8, 364, 240, 27);
    Button3->SetModalResult(mrCancel);

    Label1 = new Label(this, "Label1", "Значения экзогенных переменных на прогнозный период");
    Label1->SetBounds(256, 8, 496, 16);
    ScrollBox1 = new ScrollBox(this, "ScrollBox1");
    ScrollBox1->SetBounds(256, 26, 496, 186);
    Label2 = new Label(this, "Label2", "Значения эндогенных переменных на прогнозный период");
    Label2->SetBounds(256, 220, 496, 16);
    ScrollBox2 = new ScrollBox(this, "ScrollBox2");
    ScrollBox2->SetBounds(256, 238, 496, 186);

    OnShow = [this] { FormShow(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    FinishCreate();
}

void TFormPrognoz::Open(Form* owner) {
    TFormPrognoz form(owner);
    form.ShowModal();
}

// Reads the number at the start of a line and ignores what follows it; a line without one, or with
// a number too large for a double, gives 0. So " +2.5 x" gives 2.5, and "2,5" gives 2, because
// from_chars knows only the point. "+-3" gives 0, because the plus is not skipped there.
double TFormPrognoz::ScanReal(const std::string& line) {
    std::size_t at = 0;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    // from_chars takes no plus sign.
    if (at < line.size() && line[at] == '+' && at + 1 < line.size() && line[at + 1] != '-') ++at;
    double value = 0.0;
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), value);
    return error == std::errc() ? value : 0.0;
}

void TFormPrognoz::FormShow() {
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) return;
    auto makeMemo = [](ScrollBox* box, const std::string& name, int k, const std::string& header) {
        auto* memo = new Memo(box, name + std::to_string(k));
        // Boxes are 134 wide at steps of 138: the first starts at 8, the second at 146, leaving a
        // gap of 4.
        memo->SetBounds((k - 1) * 138 + 8, 8, 134, 150);
        memo->SetScrollBars(ScrollBars::Both);
        memo->SetWordWrap(false);
        memo->SetText(header);
        return memo;
    };
    for (int k = 1; k <= model->ExogenousCount(); ++k) {
        exogenous_.push_back(makeMemo(ScrollBox1, "MExog", k, model->VariableNameOf(2, k)));
    }
    for (int k = 1; k <= model->EndogenousCount(); ++k) {
        // Kept because each new forecast resets the memo to its bare name before adding lines.
        endogenousNames_.push_back(model->VariableNameOf(1, k));
        endogenous_.push_back(makeMemo(ScrollBox2, "MEnd", k, endogenousNames_.back()));
    }
    // With exogenous variables the number of typed lines sets the horizon; without them there is
    // nothing to count, so the spin box is shown instead.
    const bool ownHorizon = exogenous_.empty();
    Label10->SetVisible(ownHorizon);
    CSpinEdit1->SetVisible(ownHorizon);
    ProposeLaw();
}

// Replaces the law only while the field still holds the last proposal. A law typed by the user
// differs from proposedLaw_ and is left alone.
void TFormPrognoz::ProposeLaw() {
    const SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model || Edit1->Text() != proposedLaw_) return;
    proposedLaw_ = modelsui::ForecastLawText(*model, model->SampleSize());
    Edit1->SetText(proposedLaw_);
}

// The law's degrees of freedom follow the number of rows: data loaded or
// replaced from here change them.
void TFormPrognoz::Button1Click() {
    TFormData::Open(this);
    ProposeLaw();
}

void TFormPrognoz::Button4Click() {
    TFormModProg::Open(this);
    // The sample size may have changed while the other window was open, and the proposed law
    // depends on it.
    ProposeLaw();
}

// Reads, computes and prints one forecast. Input errors and calculation errors have separate
// guards, so each gets its own message, and the result boxes are filled only when both stages
// succeed.
void TFormPrognoz::Button2Click() {
    SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) return;
    // Old results are cleared first, so a failed attempt does not leave the previous forecast
    // looking like the new one.
    for (std::size_t i = 0; i < endogenous_.size(); ++i) endogenous_[i]->SetText(endogenousNames_[i]);
    const bool interval = RadioGroup1->ItemIndex() == 1;
    const int K = model->PredeterminedCount();
    TMatrix X;
    double xi1 = 0.0, xi2 = 0.0, q = 0.0;
    const int method = ComboBox1->ItemIndex();
    // The reverse of the box: ticking it, to estimate the structural form first, makes this false.
    const bool byOls = !CheckBox1->Checked();
    ProposeLaw();
    if (!modelsui::RunGuarded("Ошибка ввода", [&] {
            int h = CSpinEdit1->Value();
            if (!exogenous_.empty()) {
                // Blank lines after the last value are no forecast steps.
                int lines = exogenous_[0]->LineCount();
                while (lines > 1 && exogenous_[0]->Line(lines - 1).find_first_not_of(" \t") == std::string::npos)
                    --lines;
                // The name line is not a step: a name, 1.5, 2 and a blank make 4 lines, trimmed to
                // 3, so h is 2.
                h = lines - 1;
            }
            if (h < 1 || K < 1) throw ModelError();
            // One row per step and one column per predetermined variable. Exogenous values fill
            // the first columns; further columns are not filled here.
            X = TMatrix(h, K);
            for (std::size_t k = 0; k < exogenous_.size(); ++k) {
                // The first memo sets the horizon, so the others need at least as many value
                // lines; extra lines are ignored.
                if (exogenous_[k]->LineCount() < h + 1) throw ModelError();
                for (int s = 1; s <= h; ++s) X.At(s - 1, static_cast<int>(k)) = ScanReal(exogenous_[k]->Line(s));
            }
            xi1 = ParseReal(Edit3->Text());
            xi2 = ParseReal(Edit4->Text());
            // The distribution and percentage are read only for an interval, so bad text there
            // does not stop a point forecast.
            if (interval) q = modelsui::CriticalValue(Edit1->Text(), Edit2->Text());
        })) {
        return;
    }
    TMatrix F;
    if (!modelsui::RunGuarded("Возникла ошибка", [&] {
            // Held through the whole calculation, so the model cannot be changed by code that
            // takes the same lock.
            syscore::AutoLock lock(ModelStatisticsLock());
            F = interval ? model->IntervalForecast(X, q, byOls, method, xi1, xi2)
                         : model->PointForecast(X, byOls, method, xi1, xi2);
        })) {
        return;
    }
    for (std::size_t i = 0; i < endogenous_.size(); ++i) {
        std::vector<std::string> lines;
        const int col = static_cast<int>(i);
        for (int s = 0; s < F.Rows(); ++s) {
            // An interval result has two columns per variable: variable 0 uses columns 0 and 1,
            // variable 1 uses 2 and 3. A point result has one column each.
            lines.push_back(interval ? FormatGeneral(F.At(s, 2 * col), 5) + " : " + FormatGeneral(F.At(s, 2 * col + 1), 5)
                                     : FormatGeneral(F.At(s, col)));
        }
        endogenous_[i]->AddLines(lines);
    }
}
