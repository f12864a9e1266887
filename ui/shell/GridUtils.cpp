/*
 * Moves text between a grid and the clipboard and keeps the grid's headers, cells and edit mode.
 * Paste and Copy do the work for both orientations, and the public functions fix the flag. The
 * state is the grid itself and the clipboard, so calls need no set order. BindGridCommon ties the
 * grid's events to the key and edit functions, which makes its mode the one used for pasting by
 * key.
 */
#include "ui/shell/GridUtils.h"

#include <algorithm>

#include "ui/toolkit/Clipboard.h"
#include "ui/toolkit/Grids.h"

namespace shellui {

namespace {

// A mode outside the enum fails both tests here and so behaves like kPasteFixed.
bool RowsMayGrow(int mode) { return mode == kPasteGrowBoth || mode == kPasteGrowRows; }
bool ColumnsMayGrow(int mode) { return mode == kPasteGrowBoth || mode == kPasteGrowColumns; }

// A grid without data cells has no selection to copy or clear.
bool OnDataCells(const toolkit::StringGrid& grid, const toolkit::GridRect& s) {
    return s.left >= grid.FixedCols() && s.top >= grid.FixedRows() && s.right < grid.ColCount() &&
           s.bottom < grid.RowCount() && s.left <= s.right && s.top <= s.bottom;
}

// Text row r, cell i goes to (left + i, top + r), or transposed to
// (left + r, top + i).
void Paste(toolkit::StringGrid& grid, int mode, bool transposed) {
    int widest = 0;
    const auto rows = SplitClipboardText(toolkit::ClipboardText(), widest);
    // Text without a single CR LF gives no rows, and the grid is neither grown nor changed.
    if (rows.empty()) return;
    const toolkit::GridRect at = grid.Selection();
    // Its corner may lie below a grid without data rows, which may grow.
    if (at.left < grid.FixedCols() || at.top < grid.FixedRows()) return;
    const int count = static_cast<int>(rows.size());
    // Grid rows and columns the text reaches.
    const int needRows = at.top + (transposed ? widest : count);
    // Both are counts, not last indices: 3 text rows of at most 2 cells pasted at (1, 1) need 4
    // grid rows and 3 columns, or transposed 3 rows and 4 columns.
    const int needCols = at.left + (transposed ? count : widest);
    if (RowsMayGrow(mode) && needRows > grid.RowCount()) grid.SetRowCount(needRows);
    if (ColumnsMayGrow(mode) && needCols > grid.ColCount()) grid.SetColCount(needCols);
    for (int r = 0; r < count; ++r) {
        const int line = transposed ? at.left + r : at.top + r;
        // Lines only move further out from here, so the first one beyond the grid ends the paste.
        if (line >= (transposed ? grid.ColCount() : grid.RowCount())) break;
        const auto& cells = rows[static_cast<std::size_t>(r)];
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int place = (transposed ? at.top : at.left) + static_cast<int>(i);
            if (place >= (transposed ? grid.RowCount() : grid.ColCount())) break;
            if (transposed)
                grid.SetCells(line, place, cells[i]);
            else
                grid.SetCells(place, line, cells[i]);
        }
    }
}

void Copy(toolkit::StringGrid& grid, bool transposed) {
    const toolkit::GridRect s = grid.Selection();
    if (!OnDataCells(grid, s)) return;
    std::string text;
    // The outer loop makes the clipboard lines: grid rows normally, grid columns when transposed.
    // The inner loop makes the cells of a line.
    const int outerFirst = transposed ? s.left : s.top, outerLast = transposed ? s.right : s.bottom;
    const int innerFirst = transposed ? s.top : s.left, innerLast = transposed ? s.bottom : s.right;
    for (int o = outerFirst; o <= outerLast; ++o) {
        for (int i = innerFirst; i <= innerLast; ++i) {
            if (i > innerFirst) text += '\t';
            text += transposed ? grid.Cells(o, i) : grid.Cells(i, o);
        }
        text += "\r\n";
    }
    toolkit::SetClipboardText(text);
}

}  // namespace

void GridPaste(toolkit::StringGrid& grid, int mode) { Paste(grid, mode, false); }

void GridPasteTransposed(toolkit::StringGrid& grid, int mode) { Paste(grid, mode, true); }

void GridCopy(toolkit::StringGrid& grid) { Copy(grid, false); }

void GridCopyTransposed(toolkit::StringGrid& grid) { Copy(grid, true); }

void GridClearSelection(toolkit::StringGrid& grid) {
    const toolkit::GridRect s = grid.Selection();
    if (!OnDataCells(grid, s)) return;
    for (int r = s.top; r <= s.bottom; ++r)
        for (int c = s.left; c <= s.right; ++c) grid.SetCells(c, r, std::string());
}

void GridClearAll(toolkit::StringGrid& grid) {
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c) grid.SetCells(c, r, std::string());
}

// Column 53 gives 53 / 27 = 1 and 53 % 27 = 26, hence 'A' and '[', the character after 'Z'.
// Columns count from 1.
std::string GridColumnName(int col) {
    if (col <= 26) return std::string(1, static_cast<char>(64 + col));
    // Base 27 on purpose: the names users know from the tables go on so.
    return {static_cast<char>(64 + col / 27), static_cast<char>(65 + col % 27)};
}

void GridNumberHeaders(toolkit::StringGrid& grid) {
    for (int r = 1; r < grid.RowCount(); ++r) grid.SetCells(0, r, std::to_string(r));
    // 728 is 26 * 27 + 26, the last column whose first character is still a letter ('Z'); 729
    // would start with '['.
    const int last = std::min(grid.ColCount() - 1, 728);
    for (int c = 1; c <= last; ++c) grid.SetCells(c, 0, GridColumnName(c));
}

void GridKeyPress(toolkit::StringGrid& grid, char key, int mode) {
    // 22 and 3 are the control characters that Ctrl+V and Ctrl+C produce.
    if (key == 22)
        GridPaste(grid, mode);
    else if (key == 3)
        GridCopy(grid);
}

void GridBeginEdit(toolkit::StringGrid& grid) { grid.SetEditing(true); }

void GridEndEdit(toolkit::StringGrid& grid) { grid.SetEditing(false); }

void GridFitColumn(toolkit::StringGrid& grid, int col, int minWidth) {
    int width = minWidth;
    // Row 0 is measured too, so the header text fits as well.
    for (int r = 0; r < grid.RowCount(); ++r) width = std::max(width, grid.TextWidth(grid.Cells(col, r)) + 12);
    grid.SetColWidth(col, width);
}

void BindGridCommon(toolkit::StringGrid& grid, int mode) {
    // The handlers are stored in the grid they point to; the mode is copied, so binding again is
    // the way to change it.
    toolkit::StringGrid* g = &grid;
    grid.OnKeyPress = [g, mode](char& key) { GridKeyPress(*g, key, mode); };
    grid.OnDblClick = [g] { GridBeginEdit(*g); };
    grid.OnClick = [g] { GridEndEdit(*g); };
}

}  // namespace shellui
