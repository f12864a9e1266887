#pragma once
// Picks a line style for a plotted object in monochrome mode.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class GroupBox;
class PaintBox;
class RadioButton;
}  // namespace toolkit

namespace Graphs {

class TGraphSelectStyle : public toolkit::Form {
public:
    TGraphSelectStyle();

    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot: set before showing,
    // read after OK.
    int Style = 0;

    toolkit::GroupBox* boxStyles;
    toolkit::RadioButton* rbtnStyle[5];
    toolkit::PaintBox* PaintBox;
    toolkit::Button *btnOK, *btnCancel;
};

}  // namespace Graphs
