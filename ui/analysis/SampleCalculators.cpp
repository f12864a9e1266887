/*
 * Three modal windows that calculate from samples. The quantile window fills its list from the
 * sample registry at each activation, computes from the levels in column 0, and exchanges five
 * values with the frequency window in both directions. The moments window does its work in its
 * constructor, so its opener can still refuse before anything is shown. The smoothing window reads
 * and changes the current sample's kernel parameter. Static registrars give the shell its entry
 * points to the quantile and smoothing windows.
 */
#include "ui/analysis/SampleCalculators.h"

#include <array>
#include <cmath>

#include "core/NumberFormat.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/shell/FrequencyForm.h"
#include "ui/shell/GridUtils.h"
#include "ui/shell/KernelScaleWindow.h"
#include "ui/shell/SelectByObject.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace analysisui {

using shellui::CalculatorNumber;
using shellui::FiveValues;
using shellui::kCalculatorRows;
using shellui::kUndefinedText;

namespace {

// These widths also tell the grid's state: TailsClick compares the current width with them to see
// whether the mode really changes.
constexpr int kOneTailWidth = 201;
constexpr int kTwoTailsWidth = 297;

// The frequency window's "P->Q" opens this window with its shares.
const struct ProcentFormRegistrar {
    ProcentFormRegistrar() {
        // Runs during static initialisation, so the shell can open the window without depending on
        // this code.
        shellui::RegisterSampleQuantileCalculator(
            [](toolkit::Form* owner, const FiveValues& levels) { OpenProcentForm(owner, &levels); });
    }
} registrar;

// The graph window's "Размытость" opens this window through the shell.
const struct NuclearFormRegistrar {
    NuclearFormRegistrar() { shellui::RegisterKernelScaleWindow(OpenNuclearForm); }
} nuclearRegistrar;

}  // namespace

// ---- TProcentForm ----

TProcentForm::TProcentForm(toolkit::Form* owner) : Form("ProcentForm", owner) {
    SetCaption("Вычисление квантилей");
    SetHelpContext(26);
    SetClientSize(471, 214);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);

    SampleList = new toolkit::ComboBox(this, "SampleList");
    SampleList->SetBounds(8, 8, kTwoTailsWidth, 24);
    SampleList->OnChange = [this] { SampleListChange(); };
    Tab = shellui::MakeCalculatorGrid(*this, "Tab", 2);
    Tab->SetBounds(8, 40, kOneTailWidth, 148);
    Tab->SetColWidth(0, 86);
    Tab->SetColWidth(1, 95);
    cells_ = std::make_unique<shellui::CalculatorCells>(*Tab, shellui::MakeCarriedNote(*this, 8, 194, 455));
    WriteCaptions();
    // The window starts with the levels last computed, which Button1Click stores in the same
    // table. SetLevels, called after construction, replaces them.
    cells_->WriteColumn(0, std::to_array(GlobalOptions.ProcentTable));
    Tails = new toolkit::RadioGroup(this, "Tails");
    Tails->SetBounds(313, 40, 150, 66);
    Tails->AddItem("По одному хвосту");
    Tails->AddItem("По двум хвостам");
    Tails->SetItemIndex(0);
    Tails->OnClick = [this] { TailsClick(); };
    Button1 = new toolkit::Button(this, "Button1", "Вычислить");
    Button1->SetBounds(313, 120, 150, 27);
    Button1->OnClick = [this] { Button1Click(); };
    QtoP = new toolkit::Button(this, "QtoP", "Q->P");
    QtoP->SetBounds(313, 155, 150, 27);
    // There are no quantiles to hand over until "Вычислить" has run to its end.
    QtoP->SetEnabled(false);
    QtoP->OnClick = [this] { QtoPClick(); };
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

void TProcentForm::SetLevels(const FiveValues& levels) { cells_->HandOver(0, levels); }

void TProcentForm::WriteCaptions() {
    Tab->SetCells(0, 0, "Вероятность");
    Tab->SetCells(1, 0, "Квантиль");
    // The third column exists only in the two-tail mode.
    if (Tab->ColCount() > 2) Tab->SetCells(2, 0, "1-p квантиль");
}

void TProcentForm::FormActivate() {
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    SampleList->Clear();
    for (auto it = samples.Begin(); it != samples.End(); ++it)
        SampleList->AddItem(it->sample->FileName(), it->sample);
    // Must be noted together with the filling: ListedSample trusts the stored pointers only while
    // the registry still has this change number. It also has to precede ListedSource below, which
    // would otherwise find no sample.
    listed_ = samples.ChangeNumber();
    shellui::SelectComboItemByObject(SampleList, samples.GetCurrent());
    WriteCaptions();
    // The frequency window handed over to may have chosen another sample.
    cells_->KeepResultsOf(ListedSource());
}

shellui::CalculatorCells::Source TProcentForm::ListedSource() {
    // The change number belongs to the source, so a sample registered later at the same address
    // does not pass for the old one.
    return {ListedSample(), SampleManagerImpl::Instance().ChangeNumber()};
}

Sample* TProcentForm::ListedSample() {
    const int i = SampleList->ItemIndex();
    // A list filled before the registry changed may hold samples that are gone.
    if (i < 0 || SampleManagerImpl::Instance().ChangeNumber() != listed_) return nullptr;
    return static_cast<Sample*>(SampleList->Object(i));
}

void TProcentForm::SampleListChange() {
    // With an outdated list or no selection the registry's current sample stays as it is.
    if (Sample* sample = ListedSample()) SampleManagerImpl::Instance().SetCurrent(sample);
    cells_->KeepResultsOf(ListedSource());
}

void TProcentForm::Button1Click() {
    // A row that is no number ends the computation: it and the rows after
    // it keep no result of other levels.
    cells_->ClearResults();
    cells_->SetSource(ListedSource());
    if (const Sample* sample = ListedSample()) {
        const bool twoTails = Tab->ColCount() > 2;
        for (int row = 1; row <= kCalculatorRows; ++row) {
            // Read throws ConversionError on text that is no number, which leaves this method at
            // once. The rows above keep their new results and stored levels, and QtoP is not
            // enabled by this click.
            const double shown = cells_->Read(0, row);
            GlobalOptions.ProcentTable[row - 1] = shown;
            // The number as shown decides the range check and is what gets remembered, while the
            // carried value is the one the quantile is computed at.
            const double p = cells_->Carried(0, row);
            // Column 1 takes the quantile at p and column 2 the one at 1 - p: a level of 0.05
            // gives those at 0.05 and 0.95. Levels of 0 and 1 lie outside the open range and get
            // the undefined text.
            for (int col = 1; col <= (twoTails ? 2 : 1); ++col) {
                if (shown > 0 && shown < 1)
                    cells_->Write(col, row, sample->IntervalQuantile(col == 1 ? p : 1 - p));
                else
                    cells_->WriteText(col, row, kUndefinedText);
            }
        }
    }
    cells_->ShowCarried(0);
    QtoP->SetEnabled(true);
}

void TProcentForm::TailsClick() {
    const bool twoTails = Tails->ItemIndex() == 1;
    const int width = twoTails ? kTwoTailsWidth : kOneTailWidth;
    // A click on the choice already in force must end here, or the levels would be turned over
    // again, 0.1 back to 0.9, with the mode unchanged.
    if (Tab->Width() == width) return;
    Tab->SetWidth(width);
    Tab->SetColCount(twoTails ? 3 : 2);
    Tab->SetCells(1, 0, "Квантиль");
    if (twoTails) {
        Tab->SetCells(2, 0, "1-p квантиль");
        Tab->SetColWidth(2, Tab->ColWidth(1));
    }
    // The levels become those of the other tail, read back as shown (1 -
    // 0.9 is to be the level 0.1 itself); a cell that is no number stays as
    // typed, for "Вычислить" to report.
    for (int row = 1; row < Tab->RowCount(); ++row) {
        try {
            cells_->WriteText(0, row, CalculatorNumber(1 - cells_->Read(0, row)));
        } catch (const ConversionError&) {
        }
    }
    // The old quantiles belong to the levels before the switch.
    cells_->ClearResults();
}

void TProcentForm::QtoPClick() {
    // Only the quantiles at p are handed over; the 1 - p column stays behind in the two-tail mode.
    const FiveValues points = cells_->CarriedColumn(1);
    shellui::OpenFrequencyForm(this, &points);
}

void OpenProcentForm(toolkit::Form* owner, const FiveValues* levels) {
    TProcentForm form(owner);
    // Has to come before ShowModal, which returns only when the window is closed. Without levels
    // the remembered ones stay.
    if (levels != nullptr) form.SetLevels(*levels);
    form.ShowModal();
}

// ---- TMomentsCalc ----

bool ComputeSampleMoments(Sample& sample, SampleMoments& m) {
    const int n = sample.Count();
    const double volume = static_cast<double>(sample.Volume());
    // Checked before m is touched, so a refusal leaves the caller's structure unchanged. A
    // positive volume also keeps the divisions below defined.
    if (!(volume > 0) || sample.CountNonExact() > 0) return false;
    m.mean = sample.Mean();
    m.unbiasedVariance = sample.Variance();
    // Turns the divisor volume - 1 into volume: with a volume of 5, an unbiased variance of 2.5
    // becomes 2.5 * 4 / 5 = 2.
    m.variance = m.unbiasedVariance * (volume - 1) / volume;
    double third = 0, fourth = 0;
    for (int i = 0; i < n; ++i) {
        const double x = sample.xa(i);
        const double w = static_cast<double>(sample.xs(i));
        const double d = x - m.mean;
        // The third moment is taken about zero, the fourth about the mean, which must therefore be
        // known before the loop. Values 1, 2, 3 of weight 1 give 36 / 3 = 12 and 2 / 3.
        third += w * x * x * x;
        fourth += w * d * d * d * d;
    }
    m.thirdRaw = third / volume;
    m.fourthCentral = fourth / volume;
    return true;
}

TMomentsCalc::TMomentsCalc(toolkit::Form* owner, Sample* sample) : Form("MomentsCalc", owner) {
    SetCaption("Вычисление моментов");
    SetClientSize(294, 138);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);
    Values = new toolkit::StringGrid(this, "Values");
    Values->SetBounds(8, 8, 278, 122);
    Values->SetFixedCols(0);
    Values->SetFixedRows(0);
    Values->SetColCount(2);
    Values->SetRowCount(5);
    Values->SetColWidth(0, 139);
    Values->SetColWidth(1, 135);
    FinishCreate();
    FormCreate();
    shown_ = ShowMoments(sample);
}

void TMomentsCalc::FormCreate() {
    static const char* const kCaptions[] = {"Среднее", "Дисперсия", "Несмещенная дисперсия",
                                            "Третий начальный момент", "Четвертый центральный момент"};
    for (int row = 0; row < 5; ++row) Values->SetCells(0, row, kCaptions[row]);
    // The longest caption is wider than the column was.
    shellui::GridFitColumn(*Values, 0, 139);
    // With the column still 139 wide this gives 139 + 135 + 4 = 278 and a client width of 294, the
    // constructor's own sizes. A wider caption widens grid and window alike, keeping 8 pixels on
    // either side.
    const int width = Values->ColWidth(0) + Values->ColWidth(1) + 4;
    Values->SetWidth(width);
    SetClientSize(width + 16, ClientHeight());
}

bool TMomentsCalc::ShowMoments(Sample* sample) {
    SampleMoments m{};
    if (sample == nullptr || !ComputeSampleMoments(*sample, m)) return false;
    // The order must match the captions in FormCreate, row by row; the biased variance comes
    // before the unbiased one.
    const double values[] = {m.mean, m.variance, m.unbiasedVariance, m.thirdRaw, m.fourthCentral};
    for (int row = 0; row < 5; ++row) Values->SetCells(1, row, FormatGeneral(values[row], 15, '.'));
    return true;
}

void OpenMomentsCalc(toolkit::Form* owner, Sample* sample) {
    if (sample == nullptr) {
        toolkit::MessageBox(kNoSamples, "Ошибка", toolkit::mbOK | toolkit::miError);
        return;
    }
    TMomentsCalc form(owner, sample);
    // The constructor has already tried the computation, so a null sample has to be refused before
    // it to get its own message.
    if (!form.Shown()) {
        toolkit::MessageBox(kMomentsExactOnly, "Ошибка", toolkit::mbOK | toolkit::miError);
        return;
    }
    form.ShowModal();
}

// ---- TNuclearForm ----

TNuclearForm::TNuclearForm(toolkit::Form* owner) : Form("NuclearForm", owner) {
    SetCaption("Ядерная оценка плотности");
    SetHelpContext(35);
    SetClientSize(266, 150);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);
    Nuclear = new toolkit::LabeledEdit(this, "Nuclear", "Ядерная функция:");
    Nuclear->SetBounds(8, 24, 250, 24);
    Nuclear->SetEnabled(false);
    Lambda = new toolkit::LabeledEdit(this, "Lambda", "Параметр размытости");
    Lambda->SetBounds(8, 76, 250, 24);
    Button1 = new toolkit::Button(this, "Button1", "Ок");
    Button1->SetBounds(44, 114, 84, 27);
    Button1->SetModalResult(toolkit::mrOk);
    Button1->SetDefault(true);
    Button1->OnClick = [this] { Button1Click(); };
    Button2 = new toolkit::Button(this, "Button2", "Отмена");
    Button2->SetCancel(true);
    Button2->SetBounds(138, 114, 84, 27);
    Button2->SetModalResult(toolkit::mrCancel);
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

void TNuclearForm::FormActivate() {
    const Sample* sample = SampleManagerImpl::Instance().GetCurrent();
    // Without a current sample the fields stay untouched; a sample without a kernel blanks both.
    if (sample == nullptr) return;
    const Distribution* kernel = sample->Kernel();
    Nuclear->SetText(kernel != nullptr ? kernel->GetName(0) : std::string());
    Lambda->SetText(kernel != nullptr ? FormatGeneral(kernel->GetParameter(0), 15, '.') : std::string());
}

void TNuclearForm::Button1Click() {
    Sample* sample = SampleManagerImpl::Instance().GetCurrent();
    // The current sample is asked for again rather than kept from activation, and with no kernel
    // there is no scale to set.
    if (sample == nullptr || sample->Kernel() == nullptr) return;
    double lambda = 0;
    try {
        lambda = ParseReal(Lambda->Text(), '.');
    } catch (const ConversionError&) {
        lambda = 0;  // refused below like any other scale that is not positive
    }
    // Zero, negative numbers and NaN all fail this test, and the sample then keeps its former
    // scale.
    if (lambda > 0)
        sample->SetParameter(0, lambda);
    else
        toolkit::MessageBox(kLambdaNotPositive, "", toolkit::mbOK);
}

int OpenNuclearForm(toolkit::Form* owner) {
    TNuclearForm form(owner);
    return form.ShowModal();
}

}  // namespace analysisui
