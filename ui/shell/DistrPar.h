#pragma once
// The law parameter window: every registered law in a tree with its
// parameters under it, and the chosen law (or one parameter of it) in a
// two-column grid whose values the user changes in place. A change goes
// into the law at once; a value the law does not admit is put back. The
// laws stay the registry's.
//
// The rows the grid shows and the setting of a value from its text are
// plain code here, shared by the windows of laws and transforms.

#include <string>
#include <utility>
#include <vector>

#include "ui/toolkit/Form.h"

class Distribution;

namespace toolkit {
class StatusBar;
class StringGrid;
class TreeNode;
class TreeView;
}  // namespace toolkit

namespace shellui {

// Caption and value of each grid row, the header row first.
using CaptionRows = std::vector<std::pair<std::string, std::string>>;

// Parameter values as the parameter grids show them: 6 significant digits.
std::string ParameterValueText(double value);
// "t[i] Параметр <kind>, <state>".
std::string ParameterCaption(int i, const std::string& kind, const std::string& state);

// The whole law: header, identifier, name, type, domain, bounds, count, and
// a row for each parameter (row 8 + i).
CaptionRows LawRows(const Distribution& law);
// One parameter: header, law, index, kind, state, value (row 5).
CaptionRows LawParameterRows(const Distribution& law, int i);
// Sets parameter i from the text read as a real ("." as the point). False,
// with the law unchanged, for a text that is no number, an index out of
// range, or a value the law does not admit.
bool SetLawParameterText(Distribution& law, int i, const std::string& text);

// Writes the rows into a two-column grid, sized to them.
void ShowCaptionRows(toolkit::StringGrid& grid, const CaptionRows& rows);
// The index of the node among its parent's children; -1 for a top node.
int NodeIndex(const toolkit::TreeNode* node);

class TDistrPar : public toolkit::Form {
public:
    explicit TDistrPar(toolkit::Form* owner = nullptr);

    toolkit::TreeView* TreeDistr;
    toolkit::StringGrid* Par;
    toolkit::StatusBar* StatusBar1;

private:
    void FormActivate();
    void TreeDistrChanging(toolkit::TreeNode* node, bool& allow);
    void ShowNode(toolkit::TreeNode* node);
    void ParSetEditText(int col, int row, const std::string& value);

    // False, with nothing remembered, once the registry changed after the
    // tree was filled: its laws may be gone.
    bool LawsListed();

    // What the grid shows: the law, and the parameter (-1 for the whole law).
    Distribution* law_ = nullptr;
    int param_ = -1;
    unsigned long listed_ = 0;
};

}  // namespace shellui
