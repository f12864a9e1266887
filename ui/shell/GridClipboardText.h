#pragma once
// The clipboard's table text as grids exchange it with spreadsheets: cells
// divided by tabs, every row ended by CR LF, the last one included. Plain
// code without windows, so that its fuzz entry needs no window layer.

#include <string>
#include <vector>

namespace shellui {

// Rows of cell texts, taken as they stand (no quoting, no trimming); a CR
// or LF not in a CR LF pair belongs to its cell, and a last row without CR
// LF is dropped. `widest` gets the most cells of a row kept (0 for none).
std::vector<std::vector<std::string>> SplitClipboardText(const std::string& text, int& widest);

}  // namespace shellui
