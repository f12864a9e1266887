#pragma once
// What every string grid of the windows shares: paste and copy as
// tab-separated text through the clipboard, each also transposed, emptying
// cells, numbered headers, and in-place editing that a double click
// switches on and a single click off. Free functions on the grid alone, so
// calculators, result windows and the graph window bind them the same way.
//
// Cells are (column, row) from 0 with the fixed header row and column
// counted; data cells start at (1, 1). The clipboard text has cells divided
// by tabs and every row ended by CR LF, the last one included: a row
// without its CR LF is not pasted.

#include <string>
#include <vector>

#include "ui/shell/GridClipboardText.h"

namespace toolkit {
class StringGrid;
}

namespace shellui {

// Whether a paste may grow the grid. Any other value grows nothing.
enum GridPasteMode : int {
    kPasteGrowBoth = 0,
    kPasteFixed = 1,
    kPasteGrowColumns = 2,
    kPasteGrowRows = 3,
};

// The clipboard text at the selection's top left corner, text rows as grid
// rows (transposed: as grid columns). Cells beyond the grid are dropped
// unless the mode lets it grow; the grid grows to take every cell it may.
void GridPaste(toolkit::StringGrid& grid, int mode);
void GridPasteTransposed(toolkit::StringGrid& grid, int mode);
// The selection onto the clipboard, a line a row (transposed: a column).
// Copy and clearing do nothing in a grid without data cells.
void GridCopy(toolkit::StringGrid& grid);
void GridCopyTransposed(toolkit::StringGrid& grid);
void GridClearSelection(toolkit::StringGrid& grid);
// Every data cell; the header cells keep their texts.
void GridClearAll(toolkit::StringGrid& grid);
// Row numbers down the header column; column names along the header row,
// counted in base 27 from "A" (26 "Z", 27 "AA", 52 "AZ", 53 "A[", 54 "BA"),
// up to column 728. Later columns keep their header texts.
void GridNumberHeaders(toolkit::StringGrid& grid);
std::string GridColumnName(int col);
// Key code 22 (paste) pastes with the mode, 3 (copy) copies; the key goes
// on to the grid either way.
void GridKeyPress(toolkit::StringGrid& grid, char key, int mode);
void GridBeginEdit(toolkit::StringGrid& grid);
void GridEndEdit(toolkit::StringGrid& grid);

// Widens the column to its widest text (never below minWidth).
void GridFitColumn(toolkit::StringGrid& grid, int col, int minWidth);

// The usual binding: the grid's key press to GridKeyPress with the mode, a
// double click to GridBeginEdit, a single click to GridEndEdit. It replaces
// the grid's OnKeyPress, OnDblClick and OnClick handlers.
void BindGridCommon(toolkit::StringGrid& grid, int mode);

}  // namespace shellui
