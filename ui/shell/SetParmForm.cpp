/*
 * Fills a grid from the registry's current law and writes each edit straight back into that law.
 * FormActivate remembers the law together with the registry's change number; ParSetEditText
 * compares that number before it touches the remembered pointer, as the form does not own the law.
 * Grid row i + 1 holds parameter i, below the header row.
 */
#include "ui/shell/SetParmForm.h"

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "ui/shell/DistrPar.h"
#include "ui/shell/GridUtils.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"

namespace shellui {

TSetParmForm::TSetParmForm(toolkit::Form* owner) : Form("SetParmForm", owner) {
    SetCaption("Параметры закона распределения");
    SetClientSize(410, 260);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);

    Par = new toolkit::StringGrid(this, "Par");
    Par->SetBounds(8, 8, 394, 206);
    Par->SetFixedCols(0);
    Par->SetFixedRows(1);
    Par->SetColCount(2);
    Par->SetRowCount(2);
    Par->SetColWidth(0, 264);
    Par->SetColWidth(1, 120);
    Par->SetColor(toolkit::clHighlightText);
    Par->SetEditing(true);
    BindGridCommon(*Par, kPasteFixed);
    Par->OnSetEditText = [this](int col, int row, const std::string& value) { ParSetEditText(col, row, value); };
    OkButton = new toolkit::Button(this, "OkButton", "ОК");
    OkButton->SetDefault(true);
    OkButton->SetBounds(167, 224, 75, 27);
    OkButton->SetModalResult(toolkit::mrOk);
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

void TSetParmForm::FormActivate() {
    Par->SetCells(0, 0, "Параметры");
    Par->SetCells(1, 0, "Значения");
    law_ = DistrManagerImpl::Instance()->GetCurrent();
    listed_ = DistrManagerImpl::Instance()->ChangeNumber();
    if (law_ == nullptr) {
        // Only the header row stays, so no parameter of an earlier activation is left to edit.
        Par->SetRowCount(1);
        return;
    }
    const int n = law_->GetParameterCount();
    Par->SetRowCount(n + 1);
    for (int i = 0; i < n; ++i) {
        Par->SetCells(0, i + 1, ParameterCaption(i, ParameterKindName(*law_, i), ParameterStateName(*law_, i)));
        Par->SetCells(1, i + 1, ParameterValueText(law_->GetParameter(i)));
    }
    GridFitColumn(*Par, 0, 264);
}

void TSetParmForm::ParSetEditText(int col, int row, const std::string& value) {
    // After a registry change the pointer may dangle, so it is dropped without being dereferenced,
    // and edits are ignored until the next activation.
    if (DistrManagerImpl::Instance()->ChangeNumber() != listed_) law_ = nullptr;
    if (law_ == nullptr || col != 1 || row < 1) return;
    // Row 3 edits parameter 2.
    SetLawParameterText(*law_, row - 1, value);
}

}  // namespace shellui
