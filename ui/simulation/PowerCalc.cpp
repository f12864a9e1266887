/*
 * Computes right-tail or two-tailed power for one pair of statistic samples at the levels in a
 * grid. The window refills its two lists from the registry at each activation and keeps the
 * registry's change number in listed_; the handlers compare it first, because the lists hold raw
 * sample pointers that a registry change may have freed. Choosing a sample in either list also
 * makes it the registry's current one.
 */
#include "ui/simulation/PowerCalc.h"

#include "core/NumberFormat.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/shell/CalculatorGrid.h"
#include "ui/shell/SelectByObject.h"
#include "ui/simulation/PowerShares.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace simui {

using namespace toolkit;

namespace {
constexpr double kPresetLevels[] = {0.15, 0.1, 0.05, 0.025, 0.01};
}

TPowerCalc::TPowerCalc(Form* owner) : Form("PowerCalc", owner) {
    SetCaption("Вычисление мощности");
    SetClientSize(540, 213);
    SetBorderStyle(BorderStyle::Dialog);

    LabelH0 = new Label(this, "LabelH0", "G(S|H0)");
    LabelH0->SetBounds(8, 12, 50, 16);
    SampleListH0 = new ComboBox(this, "SampleListH0");
    SampleListH0->SetBounds(60, 8, 472, 24);
    SampleListH0->SetHelpContext(25);
    SampleListH0->OnChange = [this] { SampleListH0Change(); };
    LabelH1 = new Label(this, "LabelH1", "G(S|H1)");
    LabelH1->SetBounds(8, 44, 50, 16);
    SampleListH1 = new ComboBox(this, "SampleListH1");
    SampleListH1->SetBounds(60, 40, 472, 24);
    SampleListH1->SetHelpContext(25);
    SampleListH1->OnChange = [this] { SampleListH1Change(); };

    // The usual grid bindings: a double click edits, a click ends editing,
    // the copy and paste keys and menu paste without growth.
    Table = shellui::MakeCalculatorGrid(*this, "Table", 2);
    Table->SetBounds(8, 72, 266, 133);
    Table->SetDefaultColWidth(128);
    Table->SetRowHeight(21);
    Table->SetEditing(false);
    Table->SetHelpContext(25);
    Table->SetCells(0, 0, "А");
    Table->SetCells(1, 0, "1-B");
    for (int i = 0; i < 5; ++i) Table->SetCells(0, i + 1, FormatGeneral(kPresetLevels[i], 6, '.'));

    OneTwoSidedTest = new RadioGroup(this, "OneTwoSidedTest", "Критерий");
    OneTwoSidedTest->SetBounds(290, 72, 242, 80);
    OneTwoSidedTest->AddItem("Односторонний");
    OneTwoSidedTest->AddItem("Двусторонний");
    OneTwoSidedTest->SetItemIndex(0);
    CalcPower = new Button(this, "CalcPower", "Вычислить");
    CalcPower->SetDefault(true);
    CalcPower->SetBounds(412, 176, 120, 27);
    CalcPower->SetHelpContext(25);
    CalcPower->OnClick = [this] { CalcPowerClick(); };
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

void TPowerCalc::FillLists() {
    // Clearing drops the earlier choices; both boxes then go to the registry's current sample, so
    // a pair of different samples has to be chosen again after a refill.
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    SampleListH0->Clear();
    SampleListH1->Clear();
    for (auto it = samples.Begin(); it != samples.End(); ++it) {
        SampleListH0->AddItem(it->sample->FileName(), it->sample);
        SampleListH1->AddItem(it->sample->FileName(), it->sample);
    }
    // Recorded before the selection, so a change handler that runs from here on finds the lists up
    // to date.
    listed_ = samples.ChangeNumber();
    shellui::SelectComboItemByObject(SampleListH0, samples.GetCurrent());
    shellui::SelectComboItemByObject(SampleListH1, samples.GetCurrent());
}

void TPowerCalc::FormActivate() { FillLists(); }

void TPowerCalc::SampleListH0Change() {
    // Does nothing with no item chosen or on a stale list, whose pointer may be dead; the next
    // activation or calculation refills the list.
    if (SampleListH0->ItemIndex() < 0 || SampleManagerImpl::Instance().ChangeNumber() != listed_) return;
    SampleManagerImpl::Instance().SetCurrent(static_cast<Sample*>(SampleListH0->Object(SampleListH0->ItemIndex())));
}

void TPowerCalc::SampleListH1Change() {
    if (SampleListH1->ItemIndex() < 0 || SampleManagerImpl::Instance().ChangeNumber() != listed_) return;
    SampleManagerImpl::Instance().SetCurrent(static_cast<Sample*>(SampleListH1->Object(SampleListH1->ItemIndex())));
}

void TPowerCalc::CalcPowerClick() {
    // Samples listed before the registry changed may be gone.
    if (SampleManagerImpl::Instance().ChangeNumber() != listed_) {
        FillLists();
        // The refill has put the current sample in both boxes, so the chosen pair is gone; the
        // user chooses again and presses once more.
        return;
    }
    if (SampleListH0->ItemIndex() < 0 || SampleListH1->ItemIndex() < 0) return;
    auto* h0 = static_cast<Sample*>(SampleListH0->Object(SampleListH0->ItemIndex()));
    auto* h1 = static_cast<Sample*>(SampleListH1->Object(SampleListH1->ItemIndex()));
    if (h0 == nullptr || h1 == nullptr) return;
    // Index 1 is two-sided; anything else, no selection included, is taken as right-sided.
    const bool twoSided = OneTwoSidedTest->ItemIndex() == 1;
    for (int row = 1; row < Table->RowCount(); ++row) {
        const double alpha = ParseReal(Table->Cells(0, row), '.');
        // Blank rows are not skipped here: whatever does not parse to a level strictly between 0
        // and 1, a NaN included, gets the undefined text in column 1.
        if (!(alpha > 0 && alpha < 1)) {
            Table->SetCells(1, row, shellui::kUndefinedText);
            continue;
        }
        const double power = twoSided ? TwoTailShare(alpha, *h0, *h1) : UpperTailShare(alpha, *h0, *h1);
        Table->SetCells(1, row, FormatGeneral(power, 6, '.'));
    }
}

}  // namespace simui
