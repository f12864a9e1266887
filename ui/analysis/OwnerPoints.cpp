/*
 * Edits a column of numbers in a grid that grows and shrinks as the user types. The grid's text is
 * the only store of the points: OK parses it, writes a sorted list back when the order was wrong,
 * and GetPoints parses the same cells again afterwards. Both readers skip the last row, which is
 * kept for the next entry.
 */
#include "ui/analysis/OwnerPoints.h"

#include <algorithm>

#include "core/NumberFormat.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

std::string Trim(const std::string& text) {
    // Text of white space alone gives an empty string, so such a cell counts as empty. For " 2.5 "
    // first is 1 and the last kept position 3, which makes a length of 3.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

TOwnerPointsForm::TOwnerPointsForm(Form* owner, const std::vector<double>& points) : Form("OwnerPointsForm", owner) {
    SetCaption("Собственные точки");
    SetBorderStyle(BorderStyle::Dialog);
    SetFont("MS Sans Serif", 8);
    SetClientSize(200, 260);
    grid = new StringGrid(this, "grid");
    grid->SetBounds(8, 8, 184, 208);
    grid->SetColCount(1);
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    grid->SetColWidth(0, 160);
    grid->SetEditing(true);
    grid->OnSetEditText = [this](int col, int row, const std::string& value) { gridSetEditText(col, row, value); };
    OK = new Button(this, "OK", "OK");
    OK->SetDefault(true);
    OK->SetBounds(8, 226, 88, 26);
    // Unlike Cancel, this button has no modal result of its own: OKClick sets it only once the
    // points pass.
    OK->OnClick = [this] { OKClick(); };
    Cancel = new Button(this, "Cancel", "Отмена");
    Cancel->SetCancel(true);
    Cancel->SetBounds(104, 226, 88, 26);
    Cancel->SetModalResult(mrCancel);
    ShowPoints(points);
    FinishCreate();
}

void TOwnerPointsForm::ShowPoints(const std::vector<double>& points) {
    grid->SetRowCount(std::max<int>(2, static_cast<int>(points.size()) + 1));
    for (int r = 0; r < grid->RowCount(); ++r)
        grid->SetCells(0, r, r < static_cast<int>(points.size()) ? FormatGeneral(points[static_cast<std::size_t>(r)], 15) : "");
    grid->SetFocusCell(0, static_cast<int>(points.size()));
}

void TOwnerPointsForm::gridSetEditText(int, int row, const std::string& value) {
    const int last = grid->RowCount() - 1;
    // Text in the last row adds a new empty one below it. Emptying the row just above the last
    // drops the last, and the emptied row takes its place; rows already empty above it go too.
    if (row == last && !Trim(value).empty()) {
        grid->SetRowCount(grid->RowCount() + 1);
        grid->SetCells(0, grid->RowCount() - 1, "");
    } else if (row == last - 1 && Trim(value).empty()) {
        grid->SetRowCount(grid->RowCount() - 1);
        while (grid->RowCount() >= 2 && Trim(grid->Cells(0, grid->RowCount() - 2)).empty()) {
            // The cursor moves up before the row count shrinks, so that it is not left on a
            // removed row.
            grid->SetFocusCell(0, std::max(0, grid->Row() - 1));
            grid->SetRowCount(grid->RowCount() - 1);
        }
    }
}

bool TOwnerPointsForm::ValidatePoints(std::vector<double>& points) {
    points.clear();
    for (int r = 0; r + 1 < grid->RowCount(); ++r) {
        try {
            points.push_back(ParseReal(Trim(grid->Cells(0, r)), '.'));
        } catch (const std::exception& e) {
            MessageBox(e.what(), "Error", mbOK | miError);
            grid->SetFocusCell(0, r);
            grid->SetFocus();
            return false;
        }
    }
    return true;
}

void TOwnerPointsForm::OKClick() {
    std::vector<double> points;
    if (!ValidatePoints(points)) return;
    bool ascending = !points.empty();
    // The comparison is strict, so equal neighbours also count as unordered: 1, 2, 2 leads to the
    // question, is sorted to itself and is then refused.
    for (std::size_t i = 1; ascending && i < points.size(); ++i) ascending = points[i - 1] < points[i];
    if (!ascending) {
        if (MessageBox("Точки не упорядочены по возрастанию. Упорядочить автоматически?", "Собственные точки",
                       mbOKCancel) != idOK)
            return;
        std::sort(points.begin(), points.end());
        // An empty list has its one empty row: two would read as a point.
        if (!points.empty()) ShowPoints(points);
        // Sorting cannot part equal points, which would give intervals of
        // no width: they are refused after all.
        if (std::adjacent_find(points.begin(), points.end()) != points.end()) {
            MessageBox("Точки должны быть различными.", "Собственные точки", mbOK | miError);
            return;
        }
    }
    SetModalResult(mrOk);
}

void TOwnerPointsForm::GetPoints(std::vector<double>& points) const {
    points.clear();
    for (int r = 0; r + 1 < grid->RowCount(); ++r) {
        try {
            points.push_back(ParseReal(Trim(grid->Cells(0, r)), '.'));
        } catch (const std::exception&) {
            // A 0 stands in for an unreadable row, so the points still match the rows one for one.
            points.push_back(0);
        }
    }
}
