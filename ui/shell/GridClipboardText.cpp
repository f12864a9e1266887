/*
 * Cuts table text into rows and cells in a single pass, moving finished cells into their row and
 * finished rows into the result.
 */
#include "ui/shell/GridClipboardText.h"

#include <algorithm>

namespace shellui {

std::vector<std::vector<std::string>> SplitClipboardText(const std::string& text, int& widest) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    int counter = 1;
    widest = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\t') {
            row.push_back(std::move(cell));
            // A moved-from string holds an unspecified value, so it is cleared before it collects
            // again.
            cell.clear();
            ++counter;
        } else if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            widest = std::max(widest, counter);
            counter = 1;
            ++k;
        } else {
            cell += c;
        }
    }
    // "a", tab, "b", CR LF, "c" gives one row of two cells and widest 2.
    return rows;
}

}  // namespace shellui
