/*
 * Computes quantiles of a sample twice for the probabilities in the table: directly from the
 * sample, and from a law fitted to its upper 20% tail. Run writes the first column, saves the tail
 * records to a file, registers that file as the current sample and has the identification fit the
 * current law to it. The fitted law is then asked at probabilities rescaled to the tail. The
 * sample and law to work on pass through the registries' current entries, so the order of the
 * SetCurrent calls matters. Afterwards both combo boxes are refilled, because the run itself
 * changes what is registered.
 */
#include "ui/analysis/SmoothQuantilsForm.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#include "core/Log.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/Ident.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/analysis/Group.h"
#include "ui/analysis/SampleCalculators.h"
#include "ui/analysis/StatAn.h"
#include "ui/shell/CalculatorGrid.h"
#include "ui/shell/SelectByObject.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace analysisui {

using shellui::CalculatorNumber;
using shellui::kCalculatorRows;
using shellui::kUndefinedText;
using shellui::ReadCalculatorCell;

namespace {

// Starting probabilities, all above 0.8, so that each has a quantile in the tail as well.
constexpr std::array<double, kCalculatorRows> kLevels = {0.85, 0.9, 0.95, 0.975, 0.99};
// The progress bar's twelve steps: five empirical rows, the fit, five rows
// of the fitted law, the end.
constexpr int kProgressSteps = 12;

// The tail is fitted without goodness-of-fit statistics: their switches go
// off in the options, and stay off, and the statistical analysis window's
// boxes show it at once.
void SwitchFitStatisticsOff() {
    for (int k = 0; k < kFitWeightCount; ++k) FitWeight(GlobalOptions, k) = 0;
    toolkit::Application* app = toolkit::Application::Instance();
    if (auto* statAn = dynamic_cast<TStatAn*>(app != nullptr ? app->FindForm("StatAn") : nullptr))
        statAn->ShowFitStatistics();
}

}  // namespace

// Zero-based index of the record at the 80% point, that is 4n/5 rounded up, less one. For n = 10
// it is 44 / 5 - 1 = 7, so the tail is records 7 to 9; for n = 100 it is 79, giving 21 records. n
// must be at least 1.
int TailFirstRecord(int n) { return (4 * n + 4) / 5 - 1; }

TSmoothQuantilsForm::TSmoothQuantilsForm(toolkit::Form* owner) : Form("SmoothQuantilsForm", owner) {
    SetCaption("Квантили по сглаженному 20% хвосту");
    SetClientSize(444, 358);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);

    RadioGroup1 = new toolkit::RadioGroup(this, "RadioGroup1", "Хвост");
    RadioGroup1->SetBounds(8, 8, 120, 104);
    RadioGroup1->AddItem("Верхний");
    RadioGroup1->AddItem("Нижний");
    RadioGroup1->SetItemIndex(0);
    // The choice is fixed on the upper tail, the only one Run takes: its records go from
    // TailFirstRecord to the last.
    RadioGroup1->SetEnabled(false);
    auto* sampleBox = new toolkit::GroupBox(this, "SampleBox", "Текущая выборка");
    sampleBox->SetBounds(136, 8, 300, 50);
    cb_SampleList = new toolkit::ComboBox(sampleBox, "cb_SampleList");
    cb_SampleList->SetBounds(8, 20, 284, 24);
    auto* lawBox = new toolkit::GroupBox(this, "DistrBox", "Сглаживающее распределение");
    lawBox->SetBounds(136, 62, 300, 50);
    cb_DistrList = new toolkit::ComboBox(lawBox, "cb_DistrList");
    cb_DistrList->SetBounds(8, 20, 284, 24);
    auto* valuesBox = new toolkit::GroupBox(this, "ValuesBox", "Значения");
    valuesBox->SetBounds(8, 118, 428, 178);
    Table = new toolkit::StringGrid(valuesBox, "Table");
    Table->SetBounds(8, 20, 412, 150);
    Table->SetColCount(3);
    // Row 0 holds the headings, so the data rows count from 1 and row r belongs to element r - 1
    // of the level arrays.
    Table->SetRowCount(kCalculatorRows + 1);
    Table->SetFixedCols(0);
    Table->SetFixedRows(1);
    Table->SetDefaultColWidth(105);
    Table->SetColWidth(0, 105);
    Table->SetColWidth(1, 65);
    Table->SetColWidth(2, 105);
    Table->SetRowHeight(24);
    Table->SetEditing(true);
    shellui::BindCalculatorGrid(*this, *Table);
    pb_Progress = new toolkit::ProgressBar(this, "pb_Progress");
    pb_Progress->SetBounds(8, 302, 428, 16);
    pb_Progress->SetRange(0, 100);
    Calc = new toolkit::Button(this, "Calc", "Вычислить");
    Calc->SetDefault(true);
    Calc->SetBounds(260, 324, 84, 27);
    Calc->OnClick = [this] { CalcClick(); };
    Button2 = new toolkit::Button(this, "Button2", "Закрыть");
    Button2->SetCancel(true);
    Button2->SetBounds(352, 324, 84, 27);
    Button2->SetModalResult(toolkit::mrCancel);
    // Activation refills both combo boxes from the registries and writes kLevels over the
    // probability column.
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

void TSmoothQuantilsForm::FillLaws() {
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    std::vector<Distribution*> all;
    laws->GetAll(all);
    cb_DistrList->Clear();
    for (Distribution* law : all) cb_DistrList->AddItem(law->GetName(0), law);
    // Run compares this number before it uses a pointer from the box.
    lawsListed_ = laws->ChangeNumber();
    shellui::SelectComboItemByObject(cb_DistrList, laws->GetCurrent());
}

void TSmoothQuantilsForm::FillSamples() {
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    cb_SampleList->Clear();
    for (auto it = samples.Begin(); it != samples.End(); ++it)
        cb_SampleList->AddItem(it->sample->FileName(), it->sample);
    samplesListed_ = samples.ChangeNumber();
    shellui::SelectComboItemByObject(cb_SampleList, samples.GetCurrent());
}

void TSmoothQuantilsForm::FormActivate() {
    FillLaws();
    FillSamples();
    Table->SetCells(0, 0, "Вероятность");
    Table->SetCells(1, 0, "Квантиль");
    Table->SetCells(2, 0, "Квантиль по хвосту");
    shellui::WriteCalculatorColumn(*Table, 0, kLevels);
}

// Null when nothing is selected or the registry has changed since the fill, as the listed pointer
// may then be dead. Run falls back on the registry's current sample in that case.
Sample* TSmoothQuantilsForm::ListedSample() {
    const int i = cb_SampleList->ItemIndex();
    if (i < 0 || SampleManagerImpl::Instance().ChangeNumber() != samplesListed_) return nullptr;
    return static_cast<Sample*>(cb_SampleList->Object(i));
}

void TSmoothQuantilsForm::ShowProgress(int step) {
    // Integer percent of the twelve steps: step 5 gives 41, step 6 gives 50 and step 12 gives 100.
    pb_Progress->SetPosition(step * 100 / kProgressSteps);
    if (toolkit::Application* app = toolkit::Application::Instance()) app->ProcessMessages();
}

void TSmoothQuantilsForm::CalcClick() {
    // The identification lets window messages through: no second run may
    // start inside the first.
    struct Reenable {
        toolkit::Button* button;
        // As a destructor it gives the button back on every way out of Run, early returns and
        // exceptions included.
        ~Reenable() { button->SetEnabled(true); }
    } reenable{Calc};
    Calc->SetEnabled(false);
    Run();
}

void TSmoothQuantilsForm::Run() {
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    Sample* chosen = ListedSample();
    Distribution* chosenLaw = nullptr;
    // A stale list gives no chosen law, and the fit then starts from whichever law is current in
    // the registry.
    if (const int i = cb_DistrList->ItemIndex(); i >= 0 && laws->ChangeNumber() == lawsListed_)
        chosenLaw = static_cast<Distribution*>(cb_DistrList->Object(i));
    if (chosen != nullptr) samples.SetCurrent(chosen);
    for (int row = 1; row <= kCalculatorRows; ++row) {
        Table->SetCells(1, row, "");
        Table->SetCells(2, row, "");
    }
    // The old results are blanked before this first repaint, so an early return below cannot leave
    // them looking like new ones.
    ShowProgress(0);

    Sample* sample = samples.GetCurrent();
    if (sample == nullptr) {
        toolkit::MessageBox(kNoSamples, "Ошибка", toolkit::mbOK | toolkit::miError);
        return;
    }
    if (laws->GetCurrent() == nullptr) return;
    std::array<double, kCalculatorRows> levels{};
    for (int row = 1; row <= kCalculatorRows; ++row) {
        const double p = ReadCalculatorCell(*Table, 0, row);
        // The probabilities are kept for the second column. ShowProgress lets messages through, so
        // a cell edited during the run cannot make the two columns of a row answer different
        // probabilities.
        levels[row - 1] = p;
        // The ends 0 and 1 are excluded along with everything outside them; such a row shows the
        // undefined text and the run goes on.
        Table->SetCells(1, row, p > 0 && p < 1 ? CalculatorNumber(sample->IntervalQuantile(p)) : kUndefinedText);
        ShowProgress(row);
    }

    const int n = sample->Count();
    std::unique_ptr<Sample> tail;
    try {
        // A failed allocation leaves tail null, so it ends in the same message as a sample that
        // did not load.
        tail = std::make_unique<Sample>(*sample, kTailFileName, TailFirstRecord(n), n - 1, 1, true);
    } catch (const std::bad_alloc&) {
    }
    if (tail == nullptr || !tail->IsLoaded()) {
        ReportOutOfMemory("TSmoothQuantilsForm");
        return;
    }
    // A tail file left by an earlier run must not stand in for this one.
    if (!SaveSampleOrSay(*tail, kTailFileName)) return;
    Sample* registered = samples.CreateAndAdd(kTailFileName, "", true, "");
    // IdentifyCurrent takes no arguments, so the tail, and below it the chosen law, must be made
    // current before it is called.
    if (registered != nullptr) samples.SetCurrent(registered);
    SwitchFitStatisticsOff();
    if (registered != nullptr) {
        if (chosenLaw != nullptr) laws->SetCurrent(chosenLaw);
        if (Ident* ident = GetIdent()) ident->IdentifyCurrent();
        ShowProgress(kCalculatorRows + 1);
        // Read again after the identification, since the fitted parameters are taken from the
        // registry's current law.
        if (const Distribution* fitted = laws->GetCurrent()) {
            for (int row = 1; row <= kCalculatorRows; ++row) {
                // The fitted law describes only the top fifth of the sample, so p becomes its
                // share within that fifth, (p - 0.8) / 0.2. For p = 0.95 that is 0.75, and for
                // 0.85 it is 0.25. A level of 0.8 or lower gives no positive q and shows the
                // undefined text.
                const double q = (levels[row - 1] - 0.8) * 5;
                Table->SetCells(2, row, q > 0 && q < 1 ? CalculatorNumber(fitted->Quantile(q)) : kUndefinedText);
                ShowProgress(kCalculatorRows + 1 + row);
            }
        }
    }
    FillLaws();
    // The chosen sample must be current again before FillSamples, which selects the current one.
    // The refill also records the number changed by registering the tail; without it the next
    // ListedSample would return null.
    if (chosen != nullptr) samples.SetCurrent(chosen);
    FillSamples();
    ShowProgress(kProgressSteps);
}

void OpenSmoothQuantilsForm(toolkit::Form* owner) {
    // The form lives only for this call: ShowModal returns when it is closed, and it is then
    // destroyed with its results.
    TSmoothQuantilsForm form(owner);
    form.ShowModal();
}

}  // namespace analysisui
