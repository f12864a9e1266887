#pragma once
// The scale window of the graph window: the world rectangle on view and the
// picture's size (plot width, plot and legend heights), with a few sizes
// ready to choose.

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class ComboBox;
class Edit;
class GroupBox;
class LabeledEdit;
}  // namespace toolkit

namespace Graphs {

class GraphContainer;

class TGraphScale : public toolkit::Form {
public:
    // The container must outlive the window; the graph window's two boxes
    // give the sizes shown.
    TGraphScale(toolkit::Form* owner, GraphContainer* graph, int graphWidth, int graphHeight, int legendHeight);

    toolkit::GroupBox* boxBounds;
    toolkit::LabeledEdit *MinX, *MaxX, *MinY, *MaxY;
    toolkit::GroupBox* boxDims;
    toolkit::LabeledEdit *edWidth, *edHeight, *edGraphsH, *edLegendH;
    toolkit::ComboBox* boxMode;
    toolkit::Button *bbOK, *bbCancel;

private:
    void boxModeSelect();
    void edHeightChange();
    void bbOKClick();

    GraphContainer* graph_;
    // Set while the window itself fills the fields.
    bool filling_ = false;
};

// The shortest text that reads back as the same double, with the graph
// window's decimal comma.
std::string ExactGraphNumber(double value);
// A real with "," or "." as the decimal point, the whole text, finite.
bool ParseGraphNumber(const std::string& text, double& value);

}  // namespace Graphs
