/*
 * Places the inherited controls of the two-list test window for a test of means and adds a grid
 * for the known variances and hypothesised means that some criteria declare. CriteriaChanged
 * decides from the checked criteria whether the grid shows and which columns it has. CheckInput
 * and AddOwnKeys then take the grid's visibility as the sign that its values are needed, and
 * AddOwnKeys puts them into the request, one number per checked sample. CriteriaChanged and
 * AddOwnKeys each work out the column order for themselves, so the two must change together.
 */
#include "ui/hypotheses/HomogeneityMeansForm.h"

#include <cctype>
#include <vector>

#include "core/NumberFormat.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/ListedSamples.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

// Static initialisation registers the opener under this name; each call of it makes a new window.
const shellui::WindowItemRegistrar registrar("HomogeneityMeans",
                                             [](Form& mainWindow) { THomogeneityMeansForm::Open(&mainWindow); });

constexpr int kCategory = 2;

}  // namespace

// The base constructor has to create the shared controls, since they are placed here without being
// made. The grid must exist before anything calls CriteriaChanged or CheckInput, which use it
// without a null check.
THomogeneityMeansForm::THomogeneityMeansForm(Form* owner)
    : TwoListsTestForm(owner, "HomogeneityMeansForm", kCategory, true) {
    SetCaption("Однородность средних");
    SetClientSize(787, 464);
    SamplesBox->SetBounds(8, 6, 370, 390);
    SamplesHeader->SetBounds(10, 54, 270, 20);
    SizeHeader->SetBounds(282, 54, 78, 20);
    SamplesList->SetBounds(10, 76, 270, 304);
    SampleSizes->SetBounds(282, 76, 78, 304);
    TextDistribution->SetBounds(8, 402, 380, 56);
    CriteriaBox->SetBounds(386, 6, 393, 276);
    ParametricCriteriaLabel->SetBounds(10, 20, 370, 16);
    ParametricCriteriaList->SetBounds(10, 38, 373, 96);
    NonParametricCriteriaLabel->SetBounds(10, 140, 370, 16);
    NonParametricCriteriaList->SetBounds(10, 158, 373, 108);

    VariancesValues = new StringGrid(this, "VariancesValues");
    VariancesValues->SetBounds(386, 288, 393, 132);
    VariancesValues->SetEditing(true);
    VariancesValues->SetDefaultColWidth(110);
    VariancesValues->SetRowHeight(21);
    VariancesValues->SetColCount(2);
    VariancesValues->SetRowCount(2);
    VariancesValues->SetColWidth(1, 125);
    VariancesValues->OnKeyPress = [this](char& key) { VariancesValuesKeyPress(key); };
    VariancesValues->SetVisible(false);

    TestParametersButton->SetBounds(531, 428, 120, 28);
    TestHypothesis->SetBounds(659, 428, 120, 28);
    FinishCreate();
}

THomogeneityMeansForm* THomogeneityMeansForm::Open(Form* owner) {
    auto* form = new THomogeneityMeansForm(owner);
    form->Show();
    return form;
}

void THomogeneityMeansForm::VariancesValuesKeyPress(char& key) {
    // A mean may be negative and any value may carry an exponent; what is
    // typed is still read strictly when the request is made. Editing keys
    // (back space, return, escape) pass.
    const auto c = static_cast<unsigned char>(key);
    if (c < 32 || std::isdigit(c) || key == '.' || key == '-' || key == '+' || key == 'e' || key == 'E') return;
    // A comma is dropped too, as AddOwnKeys parses with '.' as the decimal point.
    key = 0;
}

void THomogeneityMeansForm::CriteriaChanged() {
    const bool d = CheckedDeclare(ParamKey::DispersionList);
    const bool m = CheckedDeclare(ParamKey::MeanList);
    if (!d && !m) {
        VariancesValues->SetVisible(false);
        return;
    }
    const int k = samples_->CheckedCount();
    // Column 0 holds the sample numbers, then come variances, then means. With both declared and 3
    // checked samples the grid has 3 columns and 4 rows, the means in column 2; with means alone
    // it has 2 columns and they move to column 1.
    const int columns = 1 + (d ? 1 : 0) + (m ? 1 : 0);
    VariancesValues->SetColCount(columns);
    VariancesValues->SetRowCount(1 + k);
    VariancesValues->SetCells(0, 0, "Номер выборки");
    if (d) VariancesValues->SetCells(1, 0, "Дисперсия");
    if (m) VariancesValues->SetCells(d ? 2 : 1, 0, "Мат.ожидание");
    // Each call sets the value cells back to 0, replacing what was typed.
    for (int r = 1; r <= k; ++r) {
        VariancesValues->SetCells(0, r, std::to_string(r));
        for (int c = 1; c < columns; ++c) VariancesValues->SetCells(c, r, "0");
    }
    VariancesValues->SetVisible(true);
}

bool THomogeneityMeansForm::CheckInput() {
    if (!TwoListsTestForm::CheckInput()) return false;
    if (VariancesValues->Visible() && (VariancesValues->Cells(1, 1).empty() || VariancesValues->Cells(1, 2).empty())) {
        MessageBox("Не задан список дисперсий!", "Ошибка", mbOK | miError);
        VariancesValues->SetFocus();
        return false;
    }
    return true;
}

void THomogeneityMeansForm::AddOwnKeys(ParametersSet& request) {
    if (!VariancesValues->Visible()) return;
    const bool d = CheckedDeclare(ParamKey::DispersionList);
    const bool m = CheckedDeclare(ParamKey::MeanList);
    const int k = samples_->CheckedCount();
    // A row the grid lacks reads as an empty cell, which is no number.
    const auto column = [this, k](int c) {
        // The vector is owned here until it is complete: a cell that fails to parse throws, and
        // the catch frees the vector before passing the error on.
        auto* values = new std::vector<double>;
        try {
            for (int r = 1; r <= k; ++r) values->push_back(ParseReal(VariancesValues->Cells(c, r), '.'));
        } catch (...) {
            delete values;
            throw;
        }
        return values;
    };
    if (d) request.Add(NewParameterVectorDouble(ParamKey::DispersionList, column(1)));
    if (m) request.Add(NewParameterVectorDouble(ParamKey::MeanList, column(d ? 2 : 1)));
}
