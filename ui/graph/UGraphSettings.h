#pragma once
// The display settings of a graph: the plotted objects' captions, colours,
// line styles and visibility, the grid and legend settings and the fonts.

#include <vector>

#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class CheckBox;
class ColorDialog;
class FontDialog;
class LabeledEdit;
class ListBox;
class MenuItem;
class PageControl;
class PopupMenu;
class RadioButton;
class UpDown;
}  // namespace toolkit

namespace Graphs {

class GraphContainer;

class TGraphSettings : public toolkit::Form {
public:
    // The container must outlive the window.
    TGraphSettings(toolkit::Form* owner, GraphContainer* graph);

    toolkit::PageControl* Pages;
    toolkit::ListBox* lbGraphs;
    toolkit::PopupMenu* menuGraphObj;
    toolkit::MenuItem *itemEditCaption, *itemEditColor, *itemVisible;
    toolkit::CheckBox* cbGrid;
    toolkit::LabeledEdit *leNX, *leNY, *leGridDigits, *leNumOfPoints, *leThickness, *leCols;
    toolkit::UpDown *udNX, *udNY, *udGridDigits, *udNumOfPoints, *udThickness, *udCols;
    toolkit::CheckBox* OverDrawLabelCheckBox;
    toolkit::Button *bbtnEditGraphFont, *bbtnEditLegendFont, *BitBtn1, *BitBtn2;
    toolkit::RadioButton *rbtnAutoRanges, *rbtnFileRanges;
    toolkit::CheckBox* cbSaveSettings;
    toolkit::Button *btnSave, *btnOk, *btnCancel;
    toolkit::FontDialog* FontDialog;
    toolkit::ColorDialog* ColorDialog;

private:
    void DrawItem(toolkit::Canvas& canvas, int index, const toolkit::Rect& rect, bool selected);
    void menuGraphObjPopup();
    void itemEditCaptionClick();
    void itemEditColorClick();
    void itemVisibleClick();
    void EditFont(toolkit::FontStyle& font, int minSize, int maxSize);
    void btnOkClick();
    std::vector<int> SelectedLines() const;

    GraphContainer* graph_;
};

}  // namespace Graphs
