#pragma once
// What the windows of the equations workbench share: the folders their files
// live in, and the error boxes their handlers end in.
//
// The workbench never changes the process's current directory: the rest of
// the program keeps "kest.ini", "quantiles" and its reports there. Its
// folders are absolute paths below the folder the program started in,
// resolved once, so a second opening of a window never nests Models\Models.

#include <functional>
#include <initializer_list>
#include <string>

class TError;

namespace toolkit {
class Control;
class Label;
class SpinEdit;
}  // namespace toolkit

namespace modelsui {

// The absolute CP1251 path of a folder below the starting folder, created
// when it is missing (a folder that cannot be made is left to the file
// dialogs and the file code to report).
std::string WorkbenchFolder(const std::string& name);
// "Models": the model files of simultaneous-equation models and their data.
std::string ModelsFolder();
// "ModelsTS": the folder of the time-series windows.
std::string ModelsTsFolder();

// An error box with one OK button.
void ErrorBox(const std::string& text);
// An information box with one OK button.
void InformationBox(const std::string& text);

// The parser's message with the place it stopped at, counted from 1.
std::string FormulaErrorText(const TError& error);

// Runs a handler's body; any exception it throws (ModelError, TError, a
// failed conversion, anything) ends it with the error box `text`, so that
// every workbench failure shows the window's own words. False when the body
// failed.
bool RunGuarded(const std::string& text, const std::function<void()>& body);

// One labelled spin row of the simulation settings the workbench's windows
// share (samples, size, seed, depth).
struct SpinRow {
    toolkit::Label** label;
    const char* labelName;
    const char* caption;
    toolkit::SpinEdit** spin;
    const char* spinName;
    int value, min, step;
};
// Columns of the rows: the label's width, the spin's left edge and width.
struct SpinColumns {
    int labelWidth, spinLeft, spinWidth;
};
// Makes the rows in `parent` 27 pixels apart from `top` (limits min to
// 1000000); the top of the next row.
int AddSpinRows(toolkit::Control* parent, std::initializer_list<SpinRow> rows, int top, SpinColumns columns);

}  // namespace modelsui
