// The picture of a graph: grid numbers and lines, axes, legend placement,
// hidden objects, clipping of the curves, and the paint boxes' copies.

#include "distributions/D1Exponential.h"
#include "tests/ui/graph/GraphTest.h"
#include "ui/toolkit/TestDriver.h"

namespace {

using namespace Graphs;
using toolkit::Point;
using toolkit::RecordingCanvas;
using varko::test::GraphTest;
using varko::test::RangeObject;
using Kind = RecordingCanvas::Kind;

constexpr toolkit::Color kGrey = toolkit::Rgb(128, 128, 128);

// Record() renders into the recording, and the other helpers only search it. After a change to the
// graph, Record() has to run again before they see it.
class GraphRenderTest : public GraphTest {
protected:
    // The ops of a render onto a recording.
    const std::vector<RecordingCanvas::Op>& Record() {
        // A fresh canvas drops the ops of the previous render, which would otherwise be counted
        // again. It also ends the life of the pointers TextOp has returned.
        recording = RecordingCanvas();
        graph_->RenderGraph(recording);
        return recording.Ops();
    }
    std::vector<RecordingCanvas::Op> OpsOf(Kind kind) const {
        std::vector<RecordingCanvas::Op> out;
        for (const auto& op : recording.Ops())
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    // Gives the first match in drawing order, or null if there is none. The pointer leads into the
    // recording, so it holds only until the next Record().
    const RecordingCanvas::Op* TextOp(const std::string& text) const {
        for (const auto& op : recording.Ops())
            if (op.kind == Kind::Text && op.text == text) return &op;
        return nullptr;
    }
    // Matches a polyline of exactly these two points in this order. The same line drawn from b to
    // a is not found, so the expectations below also fix the direction of drawing.
    bool HasLine(Point a, Point b, toolkit::PenStyle style, toolkit::Color color) const {
        for (const auto& op : recording.Ops())
            if (op.kind == Kind::Polyline && op.points == std::vector<Point>{a, b} && op.pen.style == style &&
                op.pen.color == color)
                return true;
        return false;
    }
    RecordingCanvas recording;
};

TEST_F(GraphRenderTest, GridNumbersSpanThePlotFromLeftToRightAndBottomToTop) {
    struct Case {
        double left, right;
        int nx, digits;
        std::vector<std::string> texts;
    };
    // The last case has divisions that don't end in three digits: 1/3 and 2/3 are rounded to 0,333
    // and 0,667. The numbers are written with a decimal comma.
    const Case cases[] = {
        {0, 8, 8, 2, {"0,00", "1,00", "2,00", "3,00", "4,00", "5,00", "6,00", "7,00", "8,00"}},
        {0, 4, 8, 2, {"0,00", "0,50", "1,00", "1,50", "2,00", "2,50", "3,00", "3,50", "4,00"}},
        {-1, 1, 4, 1, {"-1,0", "-0,5", "0,0", "0,5", "1,0"}},
        {0, 1, 3, 3, {"0,000", "0,333", "0,667", "1,000"}},
    };
    GraphContainer& graph = Make();
    for (const Case& c : cases) {
        graph.World = TDRect(c.left, 1, c.right, 0);
        graph.NX = c.nx;
        graph.Digits = c.digits;
        graph.RenderGraph();
        Record();
        const toolkit::Rect& p = graph.PlotRect;
        EXPECT_EQ(p, (toolkit::Rect{70, 50, kWidth - 70, kGraphHeight - 50}));
        std::vector<std::string> texts;
        // Horizontal numbers are told from the other texts by their top, 10 pixels below the plot.
        // They are collected in drawing order, so the comparison also checks that they run from
        // left to right.
        for (const auto& op : OpsOf(Kind::Text))
            if (op.rect.top == p.bottom + 10) texts.push_back(op.text);
        EXPECT_EQ(texts, c.texts);
        // A text such as "1,000" can stand on both axes, and TextOp returns the first one drawn.
        // The centring checks below therefore count on the horizontal numbers being drawn before
        // the vertical ones.
        const RecordingCanvas::Op* first = TextOp(c.texts.front());
        const RecordingCanvas::Op* last = TextOp(c.texts.back());
        ASSERT_TRUE(first && last);
        // Centred on L and on R.
        EXPECT_LE(std::abs((first->rect.left + first->rect.right) / 2 - p.left), 1) << c.texts.front();
        // Halving the sum of two integer edges can lose half a pixel, hence the tolerance of 1.
        EXPECT_LE(std::abs((last->rect.left + last->rect.right) / 2 - p.right), 1) << c.texts.back();
    }

    // Vertical numbers end 10 pixels left of the axis, centred on their lines.
    graph.World = TDRect(0, 2, 1, 0);
    graph.NY = 4;
    graph.Digits = 2;
    graph.RenderGraph();
    Record();
    const int L = graph.PlotRect.left, T = graph.PlotRect.top, B = graph.PlotRect.bottom;
    const char* ys[] = {"0,00", "0,50", "1,00", "1,50", "2,00"};
    for (int i = 0; i <= 4; ++i) {
        const RecordingCanvas::Op* op = nullptr;
        // The right edge at L - 10 picks the number of the vertical axis, since the text alone
        // could also match one below the horizontal axis.
        for (const auto& o : recording.Ops())
            if (o.kind == Kind::Text && o.text == ys[i] && o.rect.right == L - 10) op = &o;
        ASSERT_NE(op, nullptr) << ys[i];
        // Division 0 lies on the bottom edge, and y falls as i grows because screen coordinates
        // run downwards.
        const int y = B - (i * (B - T)) / 4;
        EXPECT_EQ(op->rect.top, y - FontCharHeight(graph.GraphFont) / 2) << ys[i];
    }
    // The captions at the ends of the axes, in the axis font.
    const RecordingCanvas::Op* x = TextOp("x");
    const RecordingCanvas::Op* fx = TextOp("F(x)");
    ASSERT_TRUE(x && fx);
    // The axis arrows end 30 pixels past the plot. The x caption is centred 15 pixels beyond its
    // tip, and the top of F(x) lies 15 pixels above the other one.
    EXPECT_LE(std::abs((x->rect.left + x->rect.right) / 2 - (graph.PlotRect.right + 45)), 1);
    EXPECT_EQ(x->rect.top, B);
    EXPECT_EQ(fx->rect.right, L - 10);
    EXPECT_EQ(fx->rect.top, T - 45);
    EXPECT_EQ(fx->font, graph.AxisFont);
}

TEST_F(GraphRenderTest, DivisionsGetTicksAcrossTheAxisOrDottedGridLinesAcrossThePlot) {
    GraphContainer& graph = Make();
    graph.World = TDRect(0, 1, 8, 0);
    graph.NX = 8;
    graph.NY = 4;
    for (bool grid : {false, true}) {
        graph.ShowGrid = grid;
        graph.RenderGraph();
        Record();
        const int L = graph.PlotRect.left, T = graph.PlotRect.top, R = graph.PlotRect.right,
                  B = graph.PlotRect.bottom;
        const auto style = grid ? toolkit::PenStyle::Dot : toolkit::PenStyle::Solid;
        for (int i = 0; i <= 8; ++i) {
            // Multiplying before dividing keeps the rounding error below one pixel at every
            // division. In a 600 pixel wide picture R - L is 460, so division 3 lies 172 pixels
            // from L, where 3 * (460 / 8) would give 171.
            const int x = L + (i * (R - L)) / 8;
            // Both forms start 3 pixels below the axis. A tick ends 3 pixels above it, while a
            // grid line goes on to the top of the plot.
            EXPECT_TRUE(HasLine({x, B + 3}, {x, grid ? T : B - 3}, style, kGrey)) << grid << " x " << i;
        }
        for (int i = 0; i <= 4; ++i) {
            const int y = B - (i * (B - T)) / 4;
            EXPECT_TRUE(HasLine({L - 3, y}, {grid ? R : L + 3, y}, style, kGrey)) << grid << " y " << i;
        }
        // Both axes with filled grey heads.
        EXPECT_TRUE(HasLine({L - 5, B}, {R + 30, B}, toolkit::PenStyle::Solid, kGrey));
        // Each axis starts 5 pixels before the crossing point and runs 30 pixels past the plot.
        EXPECT_TRUE(HasLine({L, B + 5}, {L, T - 30}, toolkit::PenStyle::Solid, kGrey));
        auto heads = OpsOf(Kind::Polygon);
        ASSERT_EQ(heads.size(), 2u);
        // A head is 8 pixels long and 6 wide, with its tip at the end of the axis line. The
        // horizontal axis comes first.
        EXPECT_EQ(heads[0].points, (std::vector<Point>{{R + 22, B - 3}, {R + 22, B + 3}, {R + 30, B}}));
        EXPECT_EQ(heads[1].points, (std::vector<Point>{{L - 3, T - 22}, {L + 3, T - 22}, {L, T - 30}}));
        for (const auto& head : heads) EXPECT_EQ(head.brush, (toolkit::Brush{kGrey, toolkit::BrushStyle::Solid}));
    }
    // In the bitmap: the grid's dots on a vertical line, grey on white.
    const int x = graph.PlotRect.left + (4 * graph.PlotRect.Width()) / 8;
    // The last pass of the loop left the grid on, so the picture holds dotted lines. The column
    // examined is that of division 4 of 8.
    int grey = 0, white = 0;
    // The margin of 5 pixels keeps the scan off the axis and the top edge of the plot.
    for (int y = graph.PlotRect.top + 5; y < graph.PlotRect.bottom - 5; ++y) {
        toolkit::Color c = graph.Picture().Pixel(x, y);
        grey += c == kGrey;
        white += c == toolkit::clWhite;
    }
    // A missing line would leave almost no grey and a solid one no white, so only a broken line
    // passes both checks.
    EXPECT_GT(grey, 50);
    EXPECT_GT(white, 50);
    ShotPicture("grid");
}

TEST_F(GraphRenderTest, LegendColumnsCentreTheirBlockOrShareANarrowLegend) {
    struct Case {
        std::vector<std::string> captions;
        int columns;
    };
    const Case cases[] = {
        {{"Первый закон", "Второй", "Третий закон распределения"}, 2},
        {{"A", "BB", "CCC", "DDDD", "EEEEE"}, 3},
        {{std::string(70, 'W'), std::string(50, 'M'), "short"}, 2},
        {{"один"}, 3},
    };
    for (const Case& c : cases) {
        GraphContainer& graph = Make();
        graph.Columns = c.columns;
        for (const std::string& caption : c.captions) {
            auto object = std::make_unique<RangeObject>(&graph, 0, 1, 0, 1);
            object->Caption = caption;
            graph.AddObject(std::move(object));
        }
        graph.RenderGraph();
        Record();
        RecordingCanvas measure;
        // The canvas serves only to measure. It needs the legend's own font, or the column widths
        // worked out below would not be those of the drawing.
        measure.font = graph.LegendFont;
        // h is the height of a row, and s the space from a column's left edge to its caption,
        // where the colour square goes.
        const int h = FontCharHeight(graph.LegendFont) + 4, s = h + 12;
        // A column without captions still takes s pixels. With "один" in three columns the block
        // is the caption's width plus 3 * s, and that whole block is centred.
        std::vector<int> widths(c.columns, s);
        // Captions fill the legend row by row, so caption j goes to column j % columns. With five
        // captions in three columns, "A" and "DDDD" share the first column and the wider one sets
        // its width.
        for (size_t j = 0; j < c.captions.size(); ++j)
            widths[j % c.columns] = std::max(widths[j % c.columns], measure.TextWidth(c.captions[j]) + s);
        int total = 0;
        for (int w : widths) total += w;
        int offset = 0;
        // A block that fits keeps its widths and is centred. Otherwise it starts at 0 and each
        // column shrinks in proportion; the division rounds down, so the columns together never
        // exceed kWidth.
        if (kWidth > total)
            offset = (kWidth - total) / 2;
        else
            for (int& w : widths) w = kWidth * w / total;

        for (size_t j = 0; j < c.captions.size(); ++j) {
            const int column = static_cast<int>(j) % c.columns, row = static_cast<int>(j) / c.columns;
            int x = offset;
            for (int k = 0; k < column; ++k) x += widths[k];
            const int y = kGraphHeight + 8 + row * h;
            const RecordingCanvas::Op* text = TextOp(c.captions[j]);
            ASSERT_NE(text, nullptr) << c.captions[j];
            EXPECT_EQ(text->rect.left, x + s) << c.captions[j];
            EXPECT_EQ(text->rect.top, y + 2) << c.captions[j];
            EXPECT_TRUE(text->clipped);
            // Each caption is clipped to its own cell, so one that is too long for a shrunken
            // column can't run into its neighbour.
            EXPECT_EQ(text->clip, (toolkit::Rect{x, y, x + widths[column], y + h})) << c.captions[j];
            // With a clear brush the text is drawn without filling the ground behind it.
            EXPECT_EQ(text->brush.style, toolkit::BrushStyle::Clear);
            bool square = false;
            // The square has sides of h - 6 pixels and ends 4 pixels before the caption. Comparing
            // the colour as well ties it to the object of this caption and not to another entry.
            for (const auto& op : OpsOf(Kind::FillRect))
                square |= op.rect == toolkit::Rect{x + 14, y + 4, x + 8 + h, y - 2 + h} &&
                          op.brush.color == graph.Objects()[j]->Color;
            EXPECT_TRUE(square) << c.captions[j];
        }
    }
    // Three captions in two columns: the third opens the second row in the first column.
    GraphContainer& graph = Make();
    graph.Columns = 2;
    for (const char* caption : {"a", "b", "c"}) {
        auto object = std::make_unique<RangeObject>(&graph, 0, 1, 0, 1);
        object->Caption = caption;
        graph.AddObject(std::move(object));
    }
    graph.RenderGraph();
    Record();
    EXPECT_EQ(TextOp("c")->rect.left, TextOp("a")->rect.left);
    EXPECT_GT(TextOp("c")->rect.top, TextOp("a")->rect.top);
    EXPECT_GT(TextOp("b")->rect.left, TextOp("a")->rect.left);
    EXPECT_EQ(TextOp("b")->rect.top, TextOp("a")->rect.top);
    ShotPicture("legend");
}

// Seven laws in a legend of 60 or 40 pixels: every caption is drawn whole
// inside the legend, in more columns and, where needed, smaller type.
TEST_F(GraphRenderTest, EveryLegendEntryIsShownWhole) {
    const std::vector<std::string> captions = {
        "Нормальное (0; 1)",         "Логистическое (0; 1)",   "Вейбулла (2; 1; 0)", "Показательное (1; 0)",
        "Лапласа (0; 1)",            "Коши (0; 1)",            "Выборка из 100 наблюдений"};
    for (int legendHeight : {60, 40}) {
        // The box gets its height before the render, since the columns and type size have to be
        // chosen for the space there is.
        legendBox->SetBounds(0, kGraphHeight, kWidth, legendHeight);
        GraphContainer& graph = Make();
        for (const std::string& caption : captions) {
            auto object = std::make_unique<RangeObject>(&graph, 0, 1, 0, 1);
            object->Caption = caption;
            graph.AddObject(std::move(object));
        }
        graph.RenderGraph();
        Record();
        for (const std::string& caption : captions) {
            const RecordingCanvas::Op* text = TextOp(caption);
            ASSERT_NE(text, nullptr) << caption;
            RecordingCanvas measure;
            // The legend may pick a smaller font than LegendFont, so the caption is measured in
            // the font it was really drawn with.
            measure.font = text->font;
            const int h = FontCharHeight(text->font);
            // Shrinking has a floor: below size 6 a caption would count as unreadable even if it
            // fitted.
            EXPECT_GE(text->font.size, 6) << caption;
            EXPECT_GE(text->rect.top, kGraphHeight) << caption;
            EXPECT_LE(text->rect.top + h, kGraphHeight + legendHeight) << legendHeight << " " << caption;
            // The clip must reach at least to the measured end of the caption. A text op alone
            // doesn't prove that the whole text shows, because the op is recorded with its full
            // text even when the clip cuts it.
            EXPECT_GE(text->clip.right, text->rect.left + measure.TextWidth(caption)) << caption;
            EXPECT_LE(text->clip.right, kWidth) << caption;
        }
        ShotPicture("legend" + std::to_string(legendHeight));
    }
}

TEST_F(GraphRenderTest, AHiddenObjectKeepsItsLegendEntryWithoutSquareOrWithACross) {
    D1 law;
    GraphContainer& graph = Make();
    graph.World = TDRect(0, 1, 5, 0);
    graph.AddObject(std::make_unique<GraphDistr>(&law, &graph));
    // Both objects plot the same law, so their curves coincide. The checks therefore count ops and
    // compare colours instead of looking at positions.
    graph.AddObject(std::make_unique<GraphDistr>(&law, &graph));
    GraphicObj& hidden = *graph.Objects()[1];
    hidden.Visible = false;
    const toolkit::Rect plot{70, 50, kWidth - 70, kGraphHeight - 50};

    graph.RenderGraph();
    Record();
    auto curves = [&] {
        int n = 0;
        // Curves are known by their clip, which is exactly the plot rectangle; the axes and ticks
        // are not drawn under that clip.
        for (const auto& op : OpsOf(Kind::Polyline)) n += op.clipped && op.clip == plot;
        return n;
    };
    EXPECT_EQ(curves(), 1);
    int squares = 0, hiddenSquares = 0;
    for (const auto& op : OpsOf(Kind::FillRect)) {
        // Only fills that start below the graph count, which leaves out the ground of the whole
        // picture.
        squares += op.rect.top > kGraphHeight;
        hiddenSquares += op.rect.top > kGraphHeight && op.brush.color == hidden.Color;
    }
    EXPECT_EQ(squares, 1);
    EXPECT_EQ(hiddenSquares, 0);
    int captions = 0;
    for (const auto& op : OpsOf(Kind::Text)) captions += op.rect.top > kGraphHeight;
    // Both captions stay, so the reader of the legend can still see which object is hidden.
    EXPECT_EQ(captions, 2);
    ShotPicture("colour");

    graph.ColorMode = false;
    graph.RenderGraph();
    Record();
    EXPECT_EQ(curves(), 1);
    // Without colour the space before the caption is 4 * h wide instead of h + 12, because it has
    // to show a stretch of line long enough to tell the pen styles apart.
    const int h = FontCharHeight(graph.LegendFont) + 4, s = 4 * h;
    const RecordingCanvas::Op* first = nullptr;
    // The first text below the graph is the first entry's caption. Its clip gives the left edge of
    // the column, which both entries share, so the centring need not be worked out again.
    for (const auto& op : recording.Ops())
        if (op.kind == Kind::Text && op.rect.top > kGraphHeight && !first) first = &op;
    ASSERT_NE(first, nullptr);
    const int x = first->clip.left, y0 = kGraphHeight + 8, y1 = y0 + h;
    // The visible law: a line in its own style (the first of the cycle, solid).
    EXPECT_TRUE(HasLine({x + 5, y0 + h / 2}, {x + s - 5, y0 + h / 2}, graph.Objects()[0]->PenStyle, toolkit::clBlack));
    // The hidden one, in the second row: a solid cross, no line of its style.
    EXPECT_EQ(hidden.PenStyle, toolkit::PenStyle::Dash);
    // The cross runs between the corners of the sample area, 5 pixels in from the sides and 2 from
    // the top and bottom of the row.
    EXPECT_TRUE(HasLine({x + 5, y1 + 2}, {x + s - 5, y1 + h - 2}, toolkit::PenStyle::Solid, toolkit::clBlack));
    EXPECT_TRUE(HasLine({x + s - 5, y1 + 2}, {x + 5, y1 + h - 2}, toolkit::PenStyle::Solid, toolkit::clBlack));
    // The dashed sample would lie at half the row's height. It must be absent, or the hidden law
    // would look like a visible one with a cross over it.
    EXPECT_FALSE(HasLine({x + 5, y1 + h / 2}, {x + s - 5, y1 + h / 2}, toolkit::PenStyle::Dash, toolkit::clBlack));
    EXPECT_TRUE(OpsOf(Kind::FillRect).size() == 1u);  // the white ground alone
    ShotPicture("monochrome");
}

TEST_F(GraphRenderTest, CurvesStayInsideThePlotAndThePaintBoxesShowThePicture) {
    D1 law;
    GraphContainer& graph = Make();
    graph.World = TDRect(0, 1, 4, 0);
    graph.Thickness = 2;
    graph.AddObject(std::make_unique<GraphDistr>(&law, &graph));
    const toolkit::Color red = graph.Objects()[0]->Color;
    // The pixel scans below find the curve by its colour alone, so they mean something only if the
    // first object is pure red.
    ASSERT_EQ(red, toolkit::Rgb(255, 0, 0));
    // The form has to be shown and its pending paints run before the window can be compared with
    // the picture.
    form->Show();
    graph.Repaint();
    driver.RunUntilIdle();
    EXPECT_FALSE(graph.Redraw);
    const toolkit::Bitmap& picture = graph.Picture();
    ASSERT_EQ(picture.Width(), kWidth);
    ASSERT_EQ(picture.Height(), kGraphHeight + kLegendHeight);

    // F(1) = 0.63212055882855767 (R: pexp(1)): the curve passes there.
    const int px = graph.WorldToScreenX(1), py = graph.WorldToScreenY(0.63212055882855767);
    bool onCurve = false;
    // A few pixels above and below are accepted, because both the world coordinates and the line
    // of thickness 2 are rounded to whole pixels.
    for (int dy = -2; dy <= 2; ++dy) onCurve |= picture.Pixel(px, py + dy) == red;
    EXPECT_TRUE(onCurve);
    // Nothing of the curve outside the plot rectangle, though its last steps
    // run past the right edge; the legend square is below the graph.
    const toolkit::Rect& p = graph.PlotRect;
    int outside = 0, inside = 0;
    for (int y = 0; y < kGraphHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The right and bottom edges don't belong to the rectangle, so a red pixel in column
            // p.right already counts as outside.
            const bool in = x >= p.left && x < p.right && y >= p.top && y < p.bottom;
            if (picture.Pixel(x, y) == red) ++(in ? inside : outside);
        }
    EXPECT_EQ(outside, 0);
    // More red pixels than the plot has columns rules out a curve that is clipped away or drawn
    // only in part.
    EXPECT_GT(inside, p.Width());

    // The window shows the graph box over the legend box, as the picture is.
    const std::string shot = (dir / "window.png").string();
    ASSERT_TRUE(toolkit::SaveWindowPicture(*form, shot));
    toolkit::Bitmap window;
    ASSERT_TRUE(window.LoadFromFile(shot));
    int same = 0, checked = 0;
    // Every third pixel in both directions is compared, over the graph and the legend together.
    // PNG loses nothing, so the colours must be equal and not just close.
    for (int y = 0; y < kGraphHeight + kLegendHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3, ++checked) same += window.Pixel(x, y) == picture.Pixel(x, y);
    EXPECT_EQ(same, checked);
    driver.Shot(*form);

    // A resized box is rendered again at its paint.
    legendBox->SetBounds(0, kGraphHeight, kWidth, 40);
    // Redraw is not set here: the changed size of the box alone has to lead to a new picture. The
    // picture is fetched again afterwards to read its new height.
    graph.Repaint();
    EXPECT_EQ(graph.Picture().Height(), kGraphHeight + 40);
}

}  // namespace
