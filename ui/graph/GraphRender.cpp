// The picture of a graph: axes with arrows, grid or ticks, grid numbers and
// captions; the plotted objects clipped to the plot rectangle; the legend in
// columns under the graph.

#include <algorithm>
#include <cstdlib>

#include "core/NumberFormat.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/GraphicObj.h"

namespace Graphs {

using toolkit::Canvas;
using toolkit::Point;
using toolkit::Rect;

namespace {

constexpr toolkit::Color kGrey = toolkit::Rgb(128, 128, 128);
constexpr toolkit::Color kWhite = toolkit::Rgb(255, 255, 255);

// The plot rectangle lies this far inside the graph area.
constexpr int kMarginX = 70, kMarginY = 50;
// The legend's type is made no smaller than this to fit every entry.
constexpr int kSmallestLegendFont = 6;

std::string GridNumber(double value, int digits) { return FormatFixed(value, digits, 10, ','); }

}  // namespace

// The areas hold the box sizes of the last RenderGraph(), so comparing them with the boxes notices
// a resize without any event. A bitmap of width 0 means that nothing has been rendered yet.
bool GraphContainer::NeedsRender() const {
    return Redraw || GraphArea.Width() != graphBox_->Width() || GraphArea.Height() != graphBox_->Height() ||
           LegendArea.Width() != legendBox_->Width() || LegendArea.Height() != legendBox_->Height() ||
           bitmap_.Width() == 0;
}

void GraphContainer::Repaint() {
    if (NeedsRender()) RenderGraph();
    graphBox_->Invalidate();
    legendBox_->Invalidate();
}

void GraphContainer::PaintGraphBox(Canvas& canvas) {
    if (NeedsRender()) RenderGraph();
    canvas.Draw(0, 0, bitmap_);
}

void GraphContainer::PaintLegendBox(Canvas& canvas) {
    if (NeedsRender()) RenderGraph();
    // The legend lies under the graph in the picture.
    canvas.Draw(0, -GraphArea.Height(), bitmap_);
}

// The areas must be set before RenderNow(), which derives the plot rectangle from them. A graph
// box of 600 x 400 over a legend box of 600 x 80 gives one bitmap of 600 x 480.
void GraphContainer::RenderGraph() {
    GraphArea = {0, 0, graphBox_->Width(), graphBox_->Height()};
    LegendArea = {0, GraphArea.bottom, legendBox_->Width(), GraphArea.bottom + legendBox_->Height()};
    // A box not laid out yet still gets a picture to draw on.
    int width = std::max(GraphArea.Width(), 1);
    int height = std::max(GraphArea.Height() + LegendArea.Height(), 1);
    if (bitmap_.Width() != width || bitmap_.Height() != height) bitmap_.SetSize(width, height);
    RenderNow();
}

// Draws the same picture on a canvas of the caller's. The areas and the bitmap are brought up to
// date first, because RenderNow() takes its sizes from them even when it draws elsewhere.
void GraphContainer::RenderGraph(Canvas& canvas) {
    if (bitmap_.Width() == 0 || NeedsRender()) RenderGraph();
    otherCanvas_ = &canvas;
    try {
        RenderNow();
    } catch (...) {
        // The canvas is the caller's, so the pointer to it is dropped on the failing path as well.
        otherCanvas_ = nullptr;
        throw;
    }
    otherCanvas_ = nullptr;
}

// The plot rectangle comes first because the axes and the mapping from world to pixels depend on
// it: a graph area of 600 x 400 gives 70, 50, 530, 350. The objects are drawn over the grid, and
// the labels over both. Redraw is cleared last, so an exception on the way leaves a requested
// redraw pending.
void GraphContainer::RenderNow() {
    PlotRect = {GraphArea.left + kMarginX, GraphArea.top + kMarginY, GraphArea.right - kMarginX,
                GraphArea.bottom - kMarginY};
    Canvas& canvas = DrawingCanvas();
    canvas.ClearClip();
    canvas.pen = toolkit::Pen{kWhite, 1, toolkit::PenStyle::Solid};
    canvas.brush = toolkit::Brush{kWhite, toolkit::BrushStyle::Solid};
    canvas.FillRect({0, 0, bitmap_.Width(), bitmap_.Height()});
    DrawAxes();
    DrawObjects();
    DrawLegend();
    DrawLabels();
    Redraw = false;
}

void GraphContainer::DrawAxes() {
    Canvas& canvas = DrawingCanvas();
    const int L = PlotRect.left, T = PlotRect.top, R = PlotRect.right, B = PlotRect.bottom;
    canvas.font = GraphFont;
    ResetPen();
    canvas.pen.color = kGrey;
    const toolkit::PenStyle lineStyle = ShowGrid ? toolkit::PenStyle::Dot : toolkit::PenStyle::Solid;
    // At least one interval each, since both counts are divisors below.
    const int nx = std::max(NX, 1), ny = std::max(NY, 1);

    for (int i = 0; i <= nx; ++i) {
        // Multiplying before dividing puts the last mark exactly on R. With L = 70, R = 530 and nx
        // = 10, mark 3 stands at 70 + 1380 / 10 = 208.
        int x = L + (i * (R - L)) / nx;
        std::string text = GridNumber(World.left + i * (World.right - World.left) / nx, Digits);
        canvas.TextOut(x - canvas.TextWidth(text) / 2, B + 10, text);
        canvas.pen.style = lineStyle;
        canvas.MoveTo(x, B + 3);
        // With the grid the line crosses the whole plot; without it a tick of three pixels to
        // either side of the axis remains.
        canvas.LineTo(x, ShowGrid ? T : B - 3);
    }
    canvas.font = AxisFont;
    canvas.TextOut(R + 45 - canvas.TextWidth(XCaption) / 2, B, XCaption);
    canvas.font = GraphFont;

    const int half = FontCharHeight(GraphFont) / 2;
    for (int i = 0; i <= ny; ++i) {
        int y = B - (i * (B - T)) / ny;
        std::string text = GridNumber(World.bottom + i * (World.top - World.bottom) / ny, Digits);
        canvas.TextOut(L - 10 - canvas.TextWidth(text), y - half, text);
        canvas.pen.style = lineStyle;
        canvas.MoveTo(L - 3, y);
        canvas.LineTo(ShowGrid ? R : L + 3, y);
    }
    canvas.font = AxisFont;
    canvas.TextOut(L - 10 - canvas.TextWidth(YCaption), T - 45, YCaption);
    canvas.font = GraphFont;

    canvas.pen.style = toolkit::PenStyle::Solid;
    canvas.brush = toolkit::Brush{kGrey, toolkit::BrushStyle::Solid};
    canvas.MoveTo(L - 5, B);
    canvas.LineTo(R + 30, B);
    canvas.Polygon({{R + 22, B - 3}, {R + 22, B + 3}, {R + 30, B}});
    canvas.MoveTo(L, B + 5);
    canvas.LineTo(L, T - 30);
    canvas.Polygon({{L - 3, T - 22}, {L + 3, T - 22}, {L, T - 30}});
    canvas.brush.style = toolkit::BrushStyle::Clear;
}

void GraphContainer::DrawObjects() {
    Canvas& canvas = DrawingCanvas();
    ResetPen();
    // After a zoom the objects may reach far beyond the view; the clip keeps them off the grid
    // numbers, the captions and the legend.
    canvas.SetClip(PlotRect);
    for (const auto& object : objects_) {
        SetObjectPen(object->Color, object->PenStyle);
        object->Draw();
    }
    canvas.ClearClip();
}

void GraphContainer::DrawLegend() {
    Canvas& canvas = DrawingCanvas();
    const int count = static_cast<int>(objects_.size());
    const int W = LegendArea.Width(), H = LegendArea.Height();
    // Every entry is shown: more columns than asked when the rows the
    // legend's height holds are too few, and smaller type while even one row
    // does not fit or the columns added are wider than the legend, down to
    // the smallest size the settings offer. Columns wider than the legend
    // share its width, their captions cut.
    toolkit::FontStyle font = LegendFont;
    // A legend font already below the limit keeps its size, and the loop then ends on its first
    // pass.
    const int smallest = std::min(font.size, kSmallestLegendFont);
    int h = 0, s = 0, columns = 1;
    std::vector<int> widths;
    long long total = 0;
    for (;;) {
        canvas.font = font;
        h = FontCharHeight(font) + 4;
        s = ColorMode ? h + 12 : 4 * h;
        const int rows = std::max((H - 8) / std::max(h, 1), 1);
        // With H = 80 and h = 20 there are (80 - 8) / 20 = 3 rows, so 10 entries need (10 + 2) / 3
        // = 4 columns even if 2 were asked for.
        columns = std::max({Columns, 1, (count + rows - 1) / rows});
        // The widest caption of the column (0 without objects) and the sample.
        widths.assign(columns, 0);
        for (int j = 0; j < count; ++j) {
            int& width = widths[j % columns];
            width = std::max(width, canvas.TextWidth(objects_[j]->Caption));
        }
        total = 0;
        for (int& width : widths) total += width += s;
        const bool tooHigh = 8 + (count + columns - 1) / columns * h > H;
        // Only columns added here count as too wide; the number asked for does not shrink the type
        // by its width.
        const bool tooWide = columns > std::max(Columns, 1) && total > W;
        if ((!tooHigh && !tooWide) || font.size <= smallest) break;
        --font.size;
    }
    int offset = 0;
    if (W > total) {
        offset = static_cast<int>((W - total) / 2);
    } else if (total > 0) {
        // Widths of 200 and 400 in a legend of 300 become 100 and 200. The division rounds down,
        // so the sum stays within W, and the wider type keeps the product from overflowing.
        for (int& width : widths) width = static_cast<int>(static_cast<long long>(W) * width / total);
    }

    for (int j = 0; j < count; ++j) {
        const GraphicObj& object = *objects_[j];
        const int column = j % columns;
        int x = offset;
        for (int c = 0; c < column; ++c) x += widths[c];
        const int y = LegendArea.top + 8 + (j / columns) * h;

        canvas.brush.style = toolkit::BrushStyle::Clear;
        // The clip is the entry's own cell, so a long caption stops before the next column's
        // sample.
        canvas.SetClip({x, y, x + widths[column], y + h});
        canvas.TextOut(x + s, y + 2, object.Caption);
        canvas.ClearClip();

        SetObjectPen(object.Color, object.PenStyle);
        if (ColorMode) {
            if (object.Visible) {
                canvas.brush = toolkit::Brush{object.Color, toolkit::BrushStyle::Solid};
                // With h = 20 the square runs from x + 14 to x + 28, and the caption starts at x +
                // 32.
                canvas.FillRect({x + 14, y + 4, x + 14 + h - 6, y + 4 + h - 6});
                canvas.brush.style = toolkit::BrushStyle::Clear;
            }
        } else if (object.Visible) {
            canvas.MoveTo(x + 5, y + h / 2);
            canvas.LineTo(x + s - 5, y + h / 2);
        } else {
            canvas.pen.style = toolkit::PenStyle::Solid;
            canvas.MoveTo(x + 5, y + 2);
            canvas.LineTo(x + s - 5, y + h - 2);
            canvas.MoveTo(x + s - 5, y + 2);
            canvas.LineTo(x + 5, y + h - 2);
        }
    }
    ResetPen();
}

// Draws an outline only, so that bars laid over each other, such as GraphSample's two per
// interval, all stay visible. The pen is the one the caller has set; the brush style is put back
// afterwards.
void GraphContainer::DrawWorldRect(double x1, double y1, double x2, double y2) {
    Canvas& canvas = DrawingCanvas();
    const toolkit::BrushStyle kept = canvas.brush.style;
    canvas.brush.style = toolkit::BrushStyle::Clear;
    canvas.Polygon({{WorldToScreenX(x1), WorldToScreenY(y1)},
                    {WorldToScreenX(x1), WorldToScreenY(y2)},
                    {WorldToScreenX(x2), WorldToScreenY(y2)},
                    {WorldToScreenX(x2), WorldToScreenY(y1)}});
    canvas.brush.style = kept;
}

}  // namespace Graphs
