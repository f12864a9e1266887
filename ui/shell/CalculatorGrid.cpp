#include "ui/shell/CalculatorGrid.h"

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

void BindCalculatorGrid(toolkit::Form& form, toolkit::StringGrid& grid) {
    BindGridCommon(grid, kPasteFixed);
    toolkit::StringGrid* g = &grid;
    auto* menu = new toolkit::PopupMenu(&form, "PMenuStrGrid");
    menu->Add("Insert", "Вставить", [g] { GridPaste(*g, kPasteFixed); });
    menu->Add("InsertTrans", "Вставить Трансп.", [g] { GridPasteTransposed(*g, kPasteFixed); });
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

void CalculatorCells::Write(int col, int row, double value) {
    std::string text = CalculatorNumber(value);
    grid_.SetCells(col, row, text);
    written_[{col, row}] = {std::move(text), value};
}

void CalculatorCells::WriteText(int col, int row, const std::string& text) {
    grid_.SetCells(col, row, text);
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
            more = Carried(col, row) != Read(col, row);
        } catch (const ConversionError&) {
        }
    }
    note_->SetVisible(more);
}

void CalculatorCells::HandOver(int col, const FiveValues& values) {
    WriteColumn(col, values);
    ShowCarried(col);
}

toolkit::Label* MakeCarriedNote(toolkit::Form& form, int left, int top, int width) {
    auto* note = new toolkit::Label(&form, "CarriedNote", "Переданные значения взяты с полной точностью");
    note->SetBounds(left, top, width, 16);
    note->SetVisible(false);
    return note;
}

}  // namespace shellui
