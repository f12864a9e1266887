/*
 * Lets the user type the bounds of the visible world and the pixel sizes of plot and legend. The
 * constructor fills the fields from the container and the sizes passed in; a preset or an edit
 * then keeps the total height in step with its two parts. OK checks the fields together and only
 * then writes the world into the container, while the sizes stay in the edits for the caller to
 * read. The filling_ flag is shared by these methods and keeps text set by the code from being
 * handled as typing.
 */
#include "ui/graph/UGraphScale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ui/graph/GraphContainer.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace Graphs {

namespace {

// The whole text must be a number: "12a", " 12" and "+12" fail, as does a value too large for int.
// A negative number passes, so callers check the range themselves.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

}  // namespace

std::string ExactGraphNumber(double value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    std::string result(text, error == std::errc() ? end : text);
    for (char& c : result)
        if (c == '.') c = ',';
    return result;
}

bool ParseGraphNumber(const std::string& text, double& value) {
    std::string s = text;
    for (char& c : s)
        if (c == ',') c = '.';
    // strtod skips leading blanks by itself, so a leading space is refused here.
    if (s.empty() || s.front() == ' ') return false;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    // Trailing characters fail the first test; "inf", "nan" and an overflow such as "1e999" fail
    // the second. value is written even when the result is false.
    return end == s.c_str() + s.size() && std::isfinite(value);
}

TGraphScale::TGraphScale(toolkit::Form* owner, GraphContainer* graph, int graphWidth, int graphHeight,
                         int legendHeight)
    : Form("GraphScale", owner), graph_(graph) {
    SetCaption("Параметры выводимой области");
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetBorderIcons(toolkit::biSystemMenu);
    SetHelpContext(101);
    SetPosition(toolkit::FormPosition::OwnerFormCenter);

    boxBounds = new toolkit::GroupBox(this, "boxBounds", "Границы выводимой области");
    boxBounds->SetBounds(8, 8, 377, 110);
    auto bound = [this](const char* name, const char* caption, int left, int top) {
        auto* edit = new toolkit::LabeledEdit(boxBounds, name, caption);
        edit->SetBounds(left, top, 170, 21);
        return edit;
    };
    MinX = bound("MinX", "Левая граница", 10, 36);
    MaxX = bound("MaxX", "Правая граница", 196, 36);
    MinY = bound("MinY", "Нижняя граница", 10, 78);
    MaxY = bound("MaxY", "Верхняя граница", 196, 78);

    boxDims = new toolkit::GroupBox(this, "boxDims", "Размеры области");
    boxDims->SetBounds(8, 124, 377, 150);
    auto size = [this](const char* name, const char* caption, int left, int top) {
        auto* edit = new toolkit::LabeledEdit(boxDims, name, caption);
        edit->SetBounds(left, top, 80, 21);
        edit->SetMaxLength(4);
        return edit;
    };
    edWidth = size("edWidth", "Ширина области", 10, 36);
    edHeight = size("edHeight", "Высота области", 196, 36);
    // The total is the sum of the two parts and is not typed in.
    edHeight->SetReadOnly(true);
    edHeight->SetTabStop(false);
    edGraphsH = size("edGraphsH", "- графики", 196, 78);
    edLegendH = size("edLegendH", "- легенды", 286, 78);
    boxMode = new toolkit::ComboBox(boxDims, "boxMode");
    boxMode->SetBounds(10, 114, 356, 21);
    // These texts are data as well: boxModeSelect cuts the sizes out of them, so a new entry must
    // keep the form width, x, height, space, then plot and legend in brackets. The two parts
    // should add up to the height, as 380 + 100 = 480 does.
    for (const char* mode : {"Пользовательский", "600x400 (300+100)", "640x480 (380+100)", "800x600 (450+150)",
                             "1024x768 (600+168)"})
        boxMode->AddItem(mode);
    boxMode->SetItemIndex(0);

    bbOK = new toolkit::Button(this, "bbOK", "OK");
    bbOK->SetDefault(true);
    bbOK->SetBounds(218, 284, 80, 25);
    bbCancel = new toolkit::Button(this, "bbCancel", "Отмена");
    bbCancel->SetCancel(true);
    bbCancel->SetBounds(305, 284, 80, 25);
    bbCancel->SetModalResult(toolkit::mrCancel);

    // Every bound as the exact number it is, so that OK without an edit
    // changes nothing.
    filling_ = true;
    MinX->SetText(ExactGraphNumber(graph_->World.left));
    MaxX->SetText(ExactGraphNumber(graph_->World.right));
    MinY->SetText(ExactGraphNumber(graph_->World.bottom));
    MaxY->SetText(ExactGraphNumber(graph_->World.top));
    edWidth->SetText(std::to_string(graphWidth));
    edGraphsH->SetText(std::to_string(graphHeight));
    edLegendH->SetText(std::to_string(legendHeight));
    edHeight->SetText(std::to_string(graphHeight + legendHeight));
    filling_ = false;

    boxMode->OnChange = [this] { boxModeSelect(); };
    edGraphsH->OnChange = [this] { edHeightChange(); };
    edLegendH->OnChange = [this] { edHeightChange(); };
    bbOK->OnClick = [this] { bbOKClick(); };

    SetClientSize(393, 317);
    FinishCreate();
}

void TGraphScale::boxModeSelect() {
    // Entry 0 is the user's own size and leaves the fields as they are.
    if (boxMode->ItemIndex() <= 0) return;
    const std::string text = boxMode->ItemText(boxMode->ItemIndex());
    const auto x = text.rfind('x'), open = text.rfind('('), close = text.rfind(')'), plus = text.rfind('+');
    if (x == std::string::npos || open == std::string::npos || close == std::string::npos ||
        plus == std::string::npos)
        return;
    // Without the flag, the change of the plot height would at once recompute the total from the
    // new plot and the old legend.
    filling_ = true;
    edWidth->SetText(text.substr(0, x));
    // In "640x480 (380+100)" the x is at 3 and the bracket at 8: from position 4, 8 - 1 - 4 = 3
    // characters give "480". The extra 1 leaves out the space before the bracket.
    edHeight->SetText(text.substr(x + 1, open - 1 - (x + 1)));
    edGraphsH->SetText(text.substr(open + 1, plus - open - 1));
    edLegendH->SetText(text.substr(plus + 1, close - plus - 1));
    filling_ = false;
}

void TGraphScale::edHeightChange() {
    if (filling_) return;
    const std::string graphs = edGraphsH->Text(), legend = edLegendH->Text();
    // An empty field is normal while a number is being retyped, so the total waits without a
    // message.
    if (graphs.empty() || legend.empty()) return;
    int g = 0, l = 0;
    if (!ParseInt(graphs, g) || !ParseInt(legend, l)) {
        toolkit::ShowMessage("Значение задано неверно!");
        return;
    }
    filling_ = true;
    edHeight->SetText(std::to_string(g + l));
    filling_ = false;
}

void TGraphScale::bbOKClick() {
    int width = 0, height = 0, graphs = 0, legend = 0;
    double left = 0, right = 0, bottom = 0, top = 0;
    // A picture needs some size, and the mapping a positive width and
    // height of the world.
    const bool ok = ParseInt(edWidth->Text(), width) && ParseInt(edHeight->Text(), height) &&
                    ParseInt(edGraphsH->Text(), graphs) && ParseInt(edLegendH->Text(), legend) && width > 0 &&
                    height > 1 && ParseGraphNumber(MinX->Text(), left) && ParseGraphNumber(MaxX->Text(), right) &&
                    ParseGraphNumber(MinY->Text(), bottom) && ParseGraphNumber(MaxY->Text(), top) && left < right &&
                    bottom < top && std::isfinite(right - left) && std::isfinite(top - bottom);
    // On failure the dialog stays open and the container is untouched. The finite differences
    // matter because two finite bounds, such as -1.7e308 and 1.7e308, can lie further apart than a
    // double can hold.
    if (!ok) {
        toolkit::ShowMessage("Одно из полей задано неверно!");
        return;
    }
    filling_ = true;
    // A legend below 1 gives its space to the plot: a height of 480 with legend 0 becomes 479 and
    // 1. The check that height is above 1 keeps that plot at 1 or more.
    if (legend < 1) {
        edGraphsH->SetText(std::to_string(height - 1));
        edLegendH->SetText("1");
    } else if (graphs < 1) {
        edGraphsH->SetText("1");
    }
    filling_ = false;
    // The constructor takes left, top, right, bottom, with top the larger ordinate.
    graph_->World = TDRect(left, top, right, bottom);
    graph_->Redraw = true;
    // The button has no modal result of its own; setting it here is what lets only checked input
    // close the dialog with OK.
    SetModalResult(toolkit::mrOk);
}

}  // namespace Graphs
