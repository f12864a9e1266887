/*
 * Computes the share of the current sample that lies below each boundary point in the table, and
 * hands those shares on as levels to a quantile window. That window is reached through a
 * registered function, so this code needs no knowledge of it. The chosen sample is not kept here
 * but is the current one of SampleManagerImpl, which other windows may change. For that reason
 * activation refills the list, and both activation and a new choice pass the current source to
 * cells_, which ties the results to it.
 */
#include "ui/shell/FrequencyForm.h"

#include <stdexcept>
#include <utility>

#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/shell/SelectByObject.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace shellui {

namespace {

// The static is built on the first call, so a registration made during another source's static
// initialisation finds it ready.
SampleLevelsOpener& QuantileCalculator() {
    static SampleLevelsOpener open;
    return open;
}

}  // namespace

void RegisterSampleQuantileCalculator(SampleLevelsOpener open) {
    // An empty function is refused with the same error as a second registration.
    if (!open || QuantileCalculator()) throw std::logic_error("sample quantile calculator registered twice");
    QuantileCalculator() = std::move(open);
}

SampleLevelsOpener ReplaceSampleQuantileCalculator(SampleLevelsOpener open) {
    // Returns the opener it replaces, so the caller can put it back. Unlike registration it
    // accepts an empty one, which leaves the P->Q button with nothing to open.
    return std::exchange(QuantileCalculator(), std::move(open));
}

double ShareBelow(const Sample& sample, double x) {
    const double volume = static_cast<double>(sample.Volume());
    // A sample without volume gives 0 instead of a division by zero.
    if (!(volume > 0)) return 0;
    std::int64_t below = 0;
    const int n = sample.Count();
    // Stops at the first value not below x, so it relies on OrderedXa being ascending. For values
    // 1, 2, 3 with weights 2, 1, 1 and x = 3 it sums 2 + 1 and returns 3 / 4 = 0.75; the value
    // equal to x is not counted. A NaN x compares false at once and gives 0.
    for (int i = 0; i < n && sample.OrderedXa(i) < x; ++i) below += sample.OrderedXaWeight(i);
    return static_cast<double>(below) / volume;
}

TFrequencyForm::TFrequencyForm(toolkit::Form* owner) : Form("FrequencyForm", owner) {
    SetCaption("Вычисление частот");
    SetHelpContext(25);
    SetClientSize(340, 218);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);

    SampleList = new toolkit::ComboBox(this, "SampleList");
    SampleList->SetBounds(8, 8, 226, 24);
    SampleList->OnChange = [this] { SampleListChange(); };
    Title = new toolkit::StaticText(this, "Title");
    Title->SetBounds(8, 38, 324, 18);
    Title->SetHint("Название выборки");
    Tab = MakeCalculatorGrid(*this, "Tab", 2);
    Tab->SetBounds(8, 62, 226, 130);
    Tab->SetRowHeight(20);
    Tab->SetColWidth(0, 112);
    Tab->SetColWidth(1, 106);
    Tab->SetCells(0, 0, "Граничная точка");
    Tab->SetCells(1, 0, "Частота");
    cells_ = std::make_unique<CalculatorCells>(*Tab, MakeCarriedNote(*this, 8, 198, 324));
    // The points start from those Button1Click last stored in the options, so they carry over from
    // one opening of the window to the next.
    cells_->WriteColumn(0, std::to_array(GlobalOptions.FrequencyTable));
    Button1 = new toolkit::Button(this, "Button1", "Вычислить");
    Button1->SetBounds(244, 62, 88, 27);
    Button1->OnClick = [this] { Button1Click(); };
    PtoQ = new toolkit::Button(this, "PtoQ", "P->Q");
    PtoQ->SetBounds(244, 97, 88, 27);
    // Stays off until Button1Click has run with a quantile calculator registered.
    PtoQ->SetEnabled(false);
    PtoQ->OnClick = [this] { PtoQClick(); };
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

void TFrequencyForm::SetPoints(const FiveValues& points) { cells_->HandOver(0, points); }

void TFrequencyForm::FormActivate() {
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    SampleList->Clear();
    for (auto it = samples.Begin(); it != samples.End(); ++it)
        SampleList->AddItem(it->sample->FileName(), it->sample);
    // Remembered because the list items hold plain sample pointers; ListedSample uses them only
    // while this number still matches.
    listed_ = samples.ChangeNumber();
    SelectComboItemByObject(SampleList, samples.GetCurrent());
    ShowTitle();
    // The quantile window handed over to may have chosen another sample.
    cells_->KeepResultsOf(CurrentSource());
}

CalculatorCells::Source TFrequencyForm::CurrentSource() {
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    // The address alone would not identify the sample, since a new one may be created where a
    // deleted one was; the change number tells them apart.
    return {samples.GetCurrent(), samples.ChangeNumber()};
}

Sample* TFrequencyForm::ListedSample() {
    const int i = SampleList->ItemIndex();
    // A list older than the manager's samples counts as no selection, so SampleListChange leaves
    // the current sample alone and shows its title again.
    if (i < 0 || SampleManagerImpl::Instance().ChangeNumber() != listed_) return nullptr;
    return static_cast<Sample*>(SampleList->Object(i));
}

void TFrequencyForm::SampleListChange() {
    if (Sample* sample = ListedSample()) SampleManagerImpl::Instance().SetCurrent(sample);
    ShowTitle();
    cells_->KeepResultsOf(CurrentSource());
}

void TFrequencyForm::ShowTitle() {
    const Sample* current = SampleManagerImpl::Instance().GetCurrent();
    Title->SetCaption(current != nullptr ? std::string(current->Header().Title()) : std::string());
}

void TFrequencyForm::Button1Click() {
    if (const Sample* sample = SampleManagerImpl::Instance().GetCurrent()) {
        // A row that is no number ends the computation: it and the rows
        // after it keep no result of other points.
        cells_->ClearResults();
        cells_->SetSource(CurrentSource());
        // Each row is finished before the next is read: if row 3 is no number, rows 1 and 2
        // already have their points stored in the options and their frequencies written.
        for (int row = 1; row <= kCalculatorRows; ++row) {
            GlobalOptions.FrequencyTable[row - 1] = cells_->Read(0, row);
            cells_->Write(1, row, ShareBelow(*sample, cells_->Carried(0, row)));
        }
        cells_->ShowCarried(0);
    }
    PtoQ->SetEnabled(static_cast<bool>(QuantileCalculator()));
}

void TFrequencyForm::PtoQClick() {
    const FiveValues levels = cells_->CarriedColumn(1);
    // Tested again at the click, because the opener may have been replaced by an empty one after
    // the button was enabled.
    if (QuantileCalculator()) QuantileCalculator()(this, levels);
}

void OpenFrequencyForm(toolkit::Form* owner, const FiveValues* points) {
    TFrequencyForm form(owner);
    // The points have to be in place before ShowModal, which returns only when the window is
    // closed.
    if (points != nullptr) form.SetPoints(*points);
    form.ShowModal();
}

}  // namespace shellui
