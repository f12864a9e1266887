/*
 * Sets up the calculator windows' grids and moves numbers in and out of their cells.
 * CalculatorCells.Write records a cell's text together with its full value, and Carried returns
 * that value only while the cell still shows the same text. Edits, pastes included, arrive through
 * the grid's OnSetEditText, where a change in column 0 empties the results of its row.
 */
#include "ui/shell/CalculatorGrid.h"

#include <vector>

#include "core/NumberFormat.h"
#include "ui/shell/GridUtils.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"

namespace shellui {

toolkit::StringGrid* MakeCalculatorGrid(toolkit::Form& form, const std::string& name, int cols) {
    auto* grid = new toolkit::StringGrid(&form, name);
    grid->SetColCount(cols);
    grid->SetRowCount(kCalculatorRows + 1);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    grid->SetEditing(true);
    BindCalculatorGrid(form, *grid);
    return grid;
}

namespace {

// A paste, then OnSetEditText for every data cell whose text it changed.
void PasteAsEdits(toolkit::StringGrid& grid, bool transposed) {
    // The texts are kept row by row without the header, in the same order as the second loop reads
    // them: with 3 columns, column 1 of row 2 has index 4.
    std::vector<std::string> before;
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) before.push_back(grid.Cells(c, r));
    if (transposed)
        GridPasteTransposed(grid, kPasteFixed);
    else
        GridPaste(grid, kPasteFixed);
    if (!grid.OnSetEditText) return;
    std::size_t i = 0;
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c, ++i) {
            // Read afresh for each cell, since the handler may itself change the grid: when an
            // input in column 0 changes, CalculatorCells empties the rest of the row, and the
            // calls that follow for those cells have no effect there.
            const std::string now = grid.Cells(c, r);
            if (i >= before.size() || now != before[i]) grid.OnSetEditText(c, r, now);
        }
}

}  // namespace

void BindCalculatorGrid(toolkit::Form& form, toolkit::StringGrid& grid) {
    BindGridCommon(grid, kPasteFixed);
    toolkit::StringGrid* g = &grid;
    // Assigned after BindGridCommon, so that this handler stands whatever that call has set. Key
    // 22 is Ctrl+V, taken here so that a paste by key reports its changes as one from the menu
    // does.
    grid.OnKeyPress = [g](char& key) {
        if (key == 22)
            PasteAsEdits(*g, false);
        else
            GridKeyPress(*g, key, kPasteFixed);
    };
    auto* menu = new toolkit::PopupMenu(&form, "PMenuStrGrid");
    menu->Add("Insert", "Вставить", [g] { PasteAsEdits(*g, false); });
    menu->Add("InsertTrans", "Вставить Трансп.", [g] { PasteAsEdits(*g, true); });
    menu->Add("Copy", "Копировать", [g] { GridCopy(*g); });
    menu->Add("CopyTrans", "Копировать трансп.", [g] { GridCopyTransposed(*g); });
    grid.SetPopupMenu(menu);
}

std::string CalculatorNumber(double value) { return FormatGeneral(value, 6, '.'); }

void WriteCalculatorColumn(toolkit::StringGrid& grid, int col, const FiveValues& values) {
    for (int i = 0; i < kCalculatorRows; ++i) grid.SetCells(col, i + 1, CalculatorNumber(values[i]));
}

double ReadCalculatorCell(const toolkit::StringGrid& grid, int col, int row) {
    return ParseReal(grid.Cells(col, row), '.');
}

FiveValues ReadCalculatorColumn(const toolkit::StringGrid& grid, int col) {
    FiveValues values{};
    for (int i = 0; i < kCalculatorRows; ++i) values[i] = ReadCalculatorCell(grid, col, i + 1);
    return values;
}

CalculatorCells::CalculatorCells(toolkit::StringGrid& grid, toolkit::Label* note) : grid_(grid), note_(note) {
    // The handler holds this object's address, so the object must stay in place for as long as the
    // grid can report edits.
    grid_.OnSetEditText = [this](int col, int row, const std::string&) {
        if (col == 0 && row >= 1 && row <= kCalculatorRows) ClearResults(row);
    };
}

void CalculatorCells::Write(int col, int row, double value) {
    std::string text = CalculatorNumber(value);
    grid_.SetCells(col, row, text);
    written_[{col, row}] = {std::move(text), value};
}

void CalculatorCells::WriteText(int col, int row, const std::string& text) {
    grid_.SetCells(col, row, text);
    // Forgets the recorded value; otherwise a text equal to the one recorded earlier would bring
    // the old full value back.
    written_.erase({col, row});
}

void CalculatorCells::WriteColumn(int col, const FiveValues& values) {
    for (int i = 0; i < kCalculatorRows; ++i) Write(col, i + 1, values[i]);
}

double CalculatorCells::Read(int col, int row) const { return ParseReal(grid_.Cells(col, row), '.'); }

FiveValues CalculatorCells::ReadColumn(int col) const {
    FiveValues values{};
    for (int i = 0; i < kCalculatorRows; ++i) values[i] = Read(col, i + 1);
    return values;
}

double CalculatorCells::Carried(int col, int row) const {
    // Read comes first so that a cell that is no number throws before any record is looked up.
    // After Write of 1/3 the cell shows 0.333333 and the result is the full 1/3; typing 0.33 gives
    // 0.33. The record outlives the edit, so typing 0.333333 again brings the full value back.
    const double shown = Read(col, row);
    const auto it = written_.find({col, row});
    return it != written_.end() && it->second.first == grid_.Cells(col, row) ? it->second.second : shown;
}

FiveValues CalculatorCells::CarriedColumn(int col) const {
    FiveValues values{};
    for (int i = 0; i < kCalculatorRows; ++i) values[i] = Carried(col, i + 1);
    return values;
}

void CalculatorCells::ShowCarried(int col) {
    if (note_ == nullptr) return;
    bool more = false;
    for (int row = 1; row <= kCalculatorRows && !more; ++row) {
        try {
            // A written 0.5 reads back equal and leaves the note hidden, while 1/3 shows it. A
            // cell that is no number is passed over, so the rows after it still count.
            more = Carried(col, row) != Read(col, row);
        } catch (const ConversionError&) {
        }
    }
    note_->SetVisible(more);
}

void CalculatorCells::HandOver(int col, const FiveValues& values) {
    WriteColumn(col, values);
    ShowCarried(col);
    // Empties every column but 0, so values handed to another column would be lost here at once.
    ClearResults();
}

void CalculatorCells::ClearResults(int row) {
    // Going through WriteText also drops the full values recorded for these cells.
    for (int col = 1; col < grid_.ColCount(); ++col) WriteText(col, row, std::string());
}

void CalculatorCells::ClearResults() {
    for (int row = 1; row <= kCalculatorRows; ++row) ClearResults(row);
}

void CalculatorCells::KeepResultsOf(const Source& source) {
    // The new source is not stored here; until SetSource is called, each further call with it
    // empties the results again.
    if (source != source_) ClearResults();
}

toolkit::Label* MakeCarriedNote(toolkit::Form& form, int left, int top, int width) {
    auto* note = new toolkit::Label(&form, "CarriedNote", "Переданные значения взяты с полной точностью");
    note->SetBounds(left, top, width, 16);
    note->SetVisible(false);
    return note;
}

}  // namespace shellui
