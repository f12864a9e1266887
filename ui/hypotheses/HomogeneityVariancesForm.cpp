/*
 * Adds one field, the trimming parameter, to the two-list test window for a test of variances.
 * CriteriaChanged shows the field and its label while a checked parametric criterion declares that
 * parameter. The field's visibility then carries the decision: CheckInput demands text only in a
 * visible field, and AddOwnKeys adds the key only then, so old text in a hidden field stays out of
 * the request.
 */
#include "ui/hypotheses/HomogeneityVariancesForm.h"

#include <cctype>

#include "core/NumberFormat.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("HomogeneityVar",
                                             [](Form& mainWindow) { THomogeneityVariancesForm::Open(&mainWindow); });

constexpr int kCategory = 3;

}  // namespace

THomogeneityVariancesForm::THomogeneityVariancesForm(Form* owner)
    : TwoListsTestForm(owner, "HomogeneityVariancesForm", kCategory, true) {
    SetCaption("Однородность дисперсий");
    SetClientSize(719, 424);
    NonParametricCriteriaList->SetBounds(10, 212, 315, 123);
    TrimmedMeanLabel = new Label(CriteriaBox, "TrimmedMeanLabel", "Параметр усечения");
    TrimmedMeanLabel->SetBounds(10, 345, 140, 16);
    TrimmedMeanLabel->SetVisible(false);
    TrimmedMean = new Edit(CriteriaBox, "TrimmedMean");
    TrimmedMean->SetBounds(156, 341, 100, 22);
    TrimmedMean->SetVisible(false);
    // The number of observations cut at each end: digits only; editing
    // keys (back space, return) pass.
    TrimmedMean->OnKeyPress = [](char& key) {
        const auto c = static_cast<unsigned char>(key);
        if (c >= 32 && !std::isdigit(c)) key = 0;
    };
    FinishCreate();
}

THomogeneityVariancesForm* THomogeneityVariancesForm::Open(Form* owner) {
    auto* form = new THomogeneityVariancesForm(owner);
    form->Show();
    return form;
}

void THomogeneityVariancesForm::CriteriaChanged() {
    // Only the parametric list is asked; a declaration by a criterion in the other list does not
    // bring up the field.
    const bool trimmed = CheckedDeclare(ParamKey::TrimmedMean, ParametricCriteriaList);
    TrimmedMeanLabel->SetVisible(trimmed);
    TrimmedMean->SetVisible(trimmed);
}

bool THomogeneityVariancesForm::CheckInput() {
    // The shared checks go first, and the trimming field is looked at only once they have passed.
    if (!TwoListsTestForm::CheckInput()) return false;
    if (TrimmedMean->Visible() && TrimmedMean->Text().empty()) {
        MessageBox("Не задан параметр усечения!", "Ошибка", mbOK | miError);
        TrimmedMean->SetFocus();
        return false;
    }
    return true;
}

void THomogeneityVariancesForm::AddOwnKeys(ParametersSet& request) {
    // The typed digits travel as a double, 5 as 5.0.
    if (TrimmedMean->Visible())
        request.Add(NewParameterDouble(ParamKey::TrimmedMean, ParseReal(TrimmedMean->Text(), '.')));
}
