#pragma once
// What the calculator windows share: a grid of five value rows under a
// header row, with the paste and copy menu, and the reading and writing of
// its numbers. Numbers are written with six significant digits and read
// strictly, both with "." as the point; a cell that is no number stops the
// calculation with the conversion error, which the window shows.

#include <array>
#include <map>
#include <string>
#include <utility>

namespace toolkit {
class Form;
class Label;
class StringGrid;
}  // namespace toolkit

namespace shellui {

inline constexpr int kCalculatorRows = 5;
using FiveValues = std::array<double, kCalculatorRows>;

// Marks a level outside (0, 1), where no quantile exists.
inline constexpr char kUndefinedText[] = "не опр.";

// A grid of `cols` columns and six rows, row 0 fixed, no fixed column,
// editing on, with the popup menu "PMenuStrGrid" ("Вставить", "Вставить
// Трансп.", "Копировать", "Копировать трансп.") and the usual click,
// double click and key bindings, all pasting without growth. A paste tells
// the grid's OnSetEditText of every cell it changed, as typing does.
toolkit::StringGrid* MakeCalculatorGrid(toolkit::Form& form, const std::string& name, int cols);
// The menu and bindings alone, for a grid made otherwise.
void BindCalculatorGrid(toolkit::Form& form, toolkit::StringGrid& grid);

std::string CalculatorNumber(double value);
// Rows 1..5 of the column.
void WriteCalculatorColumn(toolkit::StringGrid& grid, int col, const FiveValues& values);
// Throws ConversionError for a cell that is no number.
double ReadCalculatorCell(const toolkit::StringGrid& grid, int col, int row);
// All five or, at the first cell that is no number, ConversionError.
FiveValues ReadCalculatorColumn(const toolkit::StringGrid& grid, int col);

// A cell's value is what its text says. A number the window computed is
// also kept at full precision while its cell still shows it, for the window
// to carry on to its next step, saying so in its note: a hand-over there and
// back then gives the inputs again, where six digits would not (the quantile
// of 0.617911 is 0.299999, not 0.3). Bounds such as a level's (0, 1) are
// checked on the text: a probability shown as "1" is 1, whatever lies behind.
//
// Column 0 holds the inputs, the other columns the results. A result is
// shown only beside the input and with the source (a law, a sample) it was
// computed from: a row whose input the user types or pastes over loses its
// results at once, and a window that recomputes or changes its source
// empties them first.
class CalculatorCells {
public:
    // What results were computed from: a registry's object under the
    // registry's change number, so that an object removed and another made
    // at its address is not taken for it.
    struct Source {
        const void* object = nullptr;
        unsigned long changes = 0;
        bool operator==(const Source&) const = default;
    };

    // The note, when given, is shown while the window carries values; see
    // ShowCarried. Takes the grid's OnSetEditText.
    explicit CalculatorCells(toolkit::StringGrid& grid, toolkit::Label* note = nullptr);
    void Write(int col, int row, double value);
    // A text, or a number to be read back as shown.
    void WriteText(int col, int row, const std::string& text);
    void WriteColumn(int col, const FiveValues& values);
    // What the text says; ConversionError for a cell that is no number.
    double Read(int col, int row) const;
    FiveValues ReadColumn(int col) const;
    // The full value behind a cell that still shows what Write wrote, else
    // what the text says; ConversionError for a cell that is no number.
    double Carried(int col, int row) const;
    FiveValues CarriedColumn(int col) const;
    // Shows the note when a cell of the column holds more than its text
    // says, hides it otherwise.
    void ShowCarried(int col);
    // The values another window hands over, written to the column and
    // carried; the note says whether they hold more than shown. The results
    // beside them are emptied.
    void HandOver(int col, const FiveValues& values);

    // Empties the result cells of rows 1..5 (every column but 0), before a
    // new computation, which then records its source.
    void ClearResults();
    void SetSource(const Source& source) { source_ = source; }
    // Empties the results unless they were computed from `source`.
    void KeepResultsOf(const Source& source);

private:
    void ClearResults(int row);

    toolkit::StringGrid& grid_;
    toolkit::Label* note_;
    Source source_;
    std::map<std::pair<int, int>, std::pair<std::string, double>> written_;
};

// The hidden one-line note of a window whose inputs hold values carried at
// full precision: "Переданные значения взяты с полной точностью".
toolkit::Label* MakeCarriedNote(toolkit::Form& form, int left, int top, int width);

}  // namespace shellui
