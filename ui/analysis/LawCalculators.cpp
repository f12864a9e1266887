/*
 * Two modal calculators on a shared base: one evaluates the distribution function of the
 * registry's current law at given points, the other its quantiles at given levels. The base fills
 * the law list on activation and makes a picked law current; the derived windows compute the
 * second grid column from the first. Results are tied to a source, the law together with the
 * registry's change number, so that a change of law can be noticed. Each window can open the other
 * with its result column as the new input.
 */
#include "ui/analysis/LawCalculators.h"

#include <array>
#include <vector>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "ui/shell/SelectByObject.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace analysisui {

using shellui::CalculatorNumber;
using shellui::FiveValues;
using shellui::kCalculatorRows;

// WriteCaptions is not called here: the derived part does not exist yet, and the function is pure
// in this class. Each derived constructor calls it, and ends with FinishCreate once its own
// controls are made.
TLawCalculatorForm::TLawCalculatorForm(const std::string& name, toolkit::Form* owner,
                                       toolkit::ComboStyle listStyle)
    : Form(name, owner) {
    SetClientSize(318, 214);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);
    DistrList = new toolkit::ComboBox(this, "DistrList", listStyle);
    DistrList->SetBounds(8, 8, 302, 24);
    DistrList->OnChange = [this] { DistrListChange(); };
    Tab = shellui::MakeCalculatorGrid(*this, "Tab", 2);
    Tab->SetBounds(8, 40, 200, 148);
    // Needs the grid made above, since the cells object is built on a reference to it.
    cells_ = std::make_unique<shellui::CalculatorCells>(*Tab, shellui::MakeCarriedNote(*this, 8, 194, 302));
    Button1 = new toolkit::Button(this, "Button1", "Вычислить");
    Button1->SetBounds(218, 40, 92, 27);
    OnActivate = [this] { FormActivate(); };
}

// Refills the law list, so laws added or removed since the last activation show up, and notes the
// change number the list belongs to. DistrListChange compares against that number.
void TLawCalculatorForm::FormActivate() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    std::vector<Distribution*> laws;
    registry->GetAll(laws);
    DistrList->Clear();
    for (Distribution* law : laws) DistrList->AddItem(law->GetName(0), law);
    listed_ = registry->ChangeNumber();
    shellui::SelectComboItemByObject(DistrList, registry->GetCurrent());
    WriteCaptions();
    // A hand-over window may have made another law current meanwhile.
    cells_->KeepResultsOf(CurrentLaw());
}

// The change number goes with the pointer because an address alone does not tell whether the
// registry has changed since the results were computed.
shellui::CalculatorCells::Source TLawCalculatorForm::CurrentLaw() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    return {registry->GetCurrent(), registry->ChangeNumber()};
}

void TLawCalculatorForm::DistrListChange() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    const int i = DistrList->ItemIndex();
    // A list filled before the registry changed may hold laws that are gone.
    if (i < 0 || registry->ChangeNumber() != listed_) return;
    // The stored pointer is used after the number check above, which shows that the list still
    // matches the registry.
    registry->SetCurrent(static_cast<Distribution*>(DistrList->Object(i)));
    cells_->KeepResultsOf(CurrentLaw());
}

TProbabilityForm::TProbabilityForm(toolkit::Form* owner)
    : TLawCalculatorForm("ProbabilityForm", owner, toolkit::ComboStyle::DropDown) {
    SetCaption("Вычисление вероятностей");
    SetHelpContext(27);
    Tab->SetColWidth(0, 86);
    Tab->SetColWidth(1, 88);
    WriteCaptions();
    // The options hold a built-in array; to_array copies it into the std::array form, so later
    // edits in the grid do not touch the options until a computation stores them.
    cells_->WriteColumn(0, std::to_array(GlobalOptions.ProbabilityTable));
    Button1->OnClick = [this] { Button1Click(); };
    PtoQ = new toolkit::Button(this, "PtoQ", "P->Q");
    PtoQ->SetBounds(218, 75, 92, 27);
    // Disabled until a computation has filled column 1, which is what PtoQClick hands on.
    PtoQ->SetEnabled(false);
    PtoQ->OnClick = [this] { PtoQClick(); };
    FinishCreate();
}

void TProbabilityForm::WriteCaptions() {
    Tab->SetCells(0, 0, "Значение x");
    Tab->SetCells(1, 0, " P { X < x } ");
}

void TProbabilityForm::SetPoints(const FiveValues& points) { cells_->HandOver(0, points); }

void TProbabilityForm::Button1Click() {
    const Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (law == nullptr) return;
    // A row that is no number ends the computation: it and the rows after
    // it keep no result of other inputs.
    cells_->ClearResults();
    cells_->SetSource(CurrentLaw());
    // Grid row 0 holds the captions, so grid row 1 belongs to table element 0. The number read
    // goes to the options, while the law is evaluated at the carried value of the same cell.
    for (int row = 1; row <= kCalculatorRows; ++row) {
        GlobalOptions.ProbabilityTable[row - 1] = cells_->Read(0, row);
        cells_->Write(1, row, law->CheckedCdf(cells_->Carried(0, row)));
    }
    cells_->ShowCarried(0);
    PtoQ->SetEnabled(true);
}

// The levels are a local copy. Passing its address is sound because OpenQuantilForm returns after
// its modal window has closed.
void TProbabilityForm::PtoQClick() {
    const FiveValues levels = cells_->CarriedColumn(1);
    OpenQuantilForm(this, &levels);
}

TQuantilForm::TQuantilForm(toolkit::Form* owner)
    : TLawCalculatorForm("QuantilForm", owner, toolkit::ComboStyle::DropDownList) {
    SetCaption("Вычисление квантилей");
    SetHelpContext(26);
    Tab->SetColWidth(0, 86);
    Tab->SetColWidth(1, 95);
    WriteCaptions();
    cells_->WriteColumn(0, std::to_array(GlobalOptions.QuantilTable));
    Button1->OnClick = [this] { Button1Click(); };
    QtoP = new toolkit::Button(this, "QtoP", "Q->P");
    QtoP->SetBounds(218, 75, 92, 27);
    QtoP->SetEnabled(false);
    QtoP->OnClick = [this] { QtoPClick(); };
    FinishCreate();
}

void TQuantilForm::WriteCaptions() {
    Tab->SetCells(0, 0, "Вероятность");
    Tab->SetCells(1, 0, "Квантиль");
}

void TQuantilForm::SetLevels(const FiveValues& levels) { cells_->HandOver(0, levels); }

void TQuantilForm::Button1Click() {
    const Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (law == nullptr) {
        QtoP->SetEnabled(true);
        return;
    }
    cells_->ClearResults();
    cells_->SetSource(CurrentLaw());
    for (int row = 1; row <= kCalculatorRows; ++row) {
        const double shown = cells_->Read(0, row);
        GlobalOptions.QuantilTable[row - 1] = shown;
        // A quantile is asked for strictly between 0 and 1: a level of 0.5 is computed, while 0, 1
        // or 1.2 gets the undefined text. Such a row does not stop the rows after it.
        if (shown > 0 && shown < 1)
            cells_->Write(1, row, law->Quantile(cells_->Carried(0, row)));
        else
            cells_->WriteText(1, row, shellui::kUndefinedText);
    }
    cells_->ShowCarried(0);
    QtoP->SetEnabled(true);
}

// The way back from PtoQClick: the quantiles become the points of a new probability window, owned
// by this one.
void TQuantilForm::QtoPClick() {
    const FiveValues points = cells_->CarriedColumn(1);
    OpenProbabilityForm(this, &points);
}

// A null pointer leaves the first column as the constructor filled it from the options. Points are
// handed over before the window is shown, so it opens with them in place.
void OpenProbabilityForm(toolkit::Form* owner, const FiveValues* points) {
    TProbabilityForm form(owner);
    if (points != nullptr) form.SetPoints(*points);
    form.ShowModal();
}

void OpenQuantilForm(toolkit::Form* owner, const FiveValues* levels) {
    TQuantilForm form(owner);
    if (levels != nullptr) form.SetLevels(*levels);
    form.ShowModal();
}

}  // namespace analysisui
