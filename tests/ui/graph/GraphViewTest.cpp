// The view of a graph: the world-to-pixel mapping, zoom and move by a grid
// division, zoom to a dragged rectangle and fitting the plotted objects.

#include <array>

#include "tests/ui/graph/GraphTest.h"

namespace {

using namespace Graphs;
using varko::test::GraphTest;
using varko::test::RangeObject;

using GraphViewTest = GraphTest;

void ExpectWorld(const TDRect& world, double left, double right, double bottom, double top, const std::string& what) {
    EXPECT_DOUBLE_EQ(world.left, left) << what;
    EXPECT_DOUBLE_EQ(world.right, right) << what;
    EXPECT_DOUBLE_EQ(world.bottom, bottom) << what;
    EXPECT_DOUBLE_EQ(world.top, top) << what;
}

TEST_F(GraphViewTest, ZoomAndMoveGoByOneDivisionOfTheCurrentView) {
    struct Step {
        bool zoom;
        int kind;
        double left, right, bottom, top;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // World 0..8 by 0..1, NX = NY = 8.
    const Case cases[] = {
        {"in, out", {{true, 0, 1, 7, 0, 1}, {true, 1, 0.25, 7.75, 0, 1}}},
        {"vertical in, out", {{true, 2, 0, 8, 0, 0.875}, {true, 3, 0, 8, 0, 0.875 + 0.875 / 8}}},
        {"left, right", {{false, 0, -1, 7, 0, 1}, {false, 1, 0, 8, 0, 1}}},
        {"down, up", {{false, 2, 0, 8, -0.125, 0.875}, {false, 3, 0, 8, 0, 1}}},
        {"in twice", {{true, 0, 1, 7, 0, 1}, {true, 0, 1.75, 6.25, 0, 1}}},
    };
    GraphContainer& graph = Make();
    graph.NX = graph.NY = 8;
    for (const Case& c : cases) {
        graph.World = TDRect(0, 1, 8, 0);
        for (const Step& step : c.steps) {
            graph.Redraw = false;
            step.zoom ? graph.Zoom(step.kind) : graph.Move(step.kind);
            EXPECT_TRUE(graph.Redraw) << c.what;
            ExpectWorld(graph.World, step.left, step.right, step.bottom, step.top, c.what);
        }
    }
    // With two divisions a horizontal zoom in would leave no width: not taken.
    graph.NX = graph.NY = 2;
    graph.World = TDRect(0, 1, 8, 0);
    graph.Zoom(0);
    ExpectWorld(graph.World, 0, 8, 0, 1, "two divisions");
    graph.Zoom(1);
    ExpectWorld(graph.World, -4, 12, 0, 1, "two divisions out");
    // Nor is a step beyond the doubles.
    graph.World = TDRect(-1e308, 1, 1.7e308, 0);
    graph.Move(1);
    graph.Zoom(1);
    ExpectWorld(graph.World, -1e308, 1.7e308, 0, 1, "beyond");
}

TEST_F(GraphViewTest, WorldAndPixelsMapOntoEachOtherAtTheEdgesOfThePlot) {
    GraphContainer& graph = Make();
    graph.World = TDRect(-3, 2.5, 5, -0.5);
    graph.RenderGraph();
    const toolkit::Rect p = graph.PlotRect;
    ASSERT_EQ(p, (toolkit::Rect{70, 50, kWidth - 70, kGraphHeight - 50}));
    EXPECT_EQ(graph.WorldToScreenX(-3), p.left);
    EXPECT_EQ(graph.WorldToScreenX(5), p.right);
    EXPECT_EQ(graph.WorldToScreenY(-0.5), p.bottom);
    EXPECT_EQ(graph.WorldToScreenY(2.5), p.top);
    EXPECT_DOUBLE_EQ(graph.ScreenToWorldX(p.left), -3);
    EXPECT_DOUBLE_EQ(graph.ScreenToWorldX(p.right), 5);
    EXPECT_DOUBLE_EQ(graph.ScreenToWorldY(p.bottom), -0.5);
    EXPECT_DOUBLE_EQ(graph.ScreenToWorldY(p.top), 2.5);
    // 460 pixels for 8 units, 300 for 3: truncated toward zero.
    EXPECT_EQ(graph.WorldToScreenX(0), 70 + 172);  // 172.5
    EXPECT_EQ(graph.WorldToScreenX(-4.5), -16);     // -16.25
    EXPECT_EQ(graph.WorldToScreenY(0), 350 - 50);
    EXPECT_DOUBLE_EQ(graph.ScreenToWorldY(200), 1);
    // Far outside: a million pixels away, room for sums of pixels.
    EXPECT_EQ(graph.WorldToScreenY(1e300), -(1 << 20));
    EXPECT_EQ(graph.WorldToScreenX(1e300), 1 << 20);
    EXPECT_EQ(graph.WorldToScreenX(-1e300), -(1 << 20));
}

TEST_F(GraphViewTest, ADraggedRectangleBecomesTheWorldWhenItHasAnArea) {
    GraphContainer& graph = Make();
    graph.World = TDRect(0, 3, 46, 0);
    graph.RenderGraph();  // plot 70..530 by 50..350: 10 pixels a unit across, 100 up
    graph.ZoomToRect({170, 150, 270, 250});
    ExpectWorld(graph.World, 10, 20, 1, 2, "dragged");
    // Dragged up and leftward: the same view, not a mirrored one.
    graph.World = TDRect(0, 3, 46, 0);
    graph.ZoomToRect({270, 250, 170, 150});
    ExpectWorld(graph.World, 10, 20, 1, 2, "dragged back");
    // No width or no height: the world stays, the redraw flag is set.
    for (toolkit::Rect flat : {toolkit::Rect{170, 150, 170, 250}, toolkit::Rect{170, 150, 270, 150}}) {
        graph.World = TDRect(0, 3, 46, 0);
        graph.Redraw = false;
        graph.ZoomToRect(flat);
        ExpectWorld(graph.World, 0, 46, 0, 3, "flat");
        EXPECT_TRUE(graph.Redraw);
    }
}

TEST_F(GraphViewTest, FitAllTakesTheObjectsRangesWithAMarginByPlotType) {
    struct Case {
        int plotType;
        std::vector<std::array<double, 4>> ranges;  // min x, max x, min y, max y
        double left, right, bottom, top;
    };
    const Case cases[] = {
        // A law over 2..12: 1.75..12.25 and its y range.
        {0, {{2, 12, 0, 1}}, 1.75, 12.25, 0, 1},
        {1, {{2, 12, 0, 1}, {-8, 4, 0, 1}}, -8.5, 12.5, 0, 1},
        // Time series: x as it is, y widened by 2.5 % of its height at both ends.
        {2, {{1, 50, -2, 6}}, 1, 50, -2.2, 6.2},
        {6, {{0, 10, 0, 1}, {3, 20, 0.5, 0.8}}, 0, 20, -0.025, 1.025},
        {7, {{0, 10, 0, 3}}, 0, 10, -0.075, 3.075},
        // A range without height widens upward as the settings file's does.
        {2, {{0, 10, 4, 4}}, 0, 10, 4, 4.04},
    };
    for (const Case& c : cases) {
        GraphContainer& graph = Make();
        graph.SetPlotType(c.plotType);
        for (const auto& r : c.ranges) graph.AddObject(std::make_unique<RangeObject>(&graph, r[0], r[1], r[2], r[3]));
        graph.Objects()[0]->Visible = false;  // hidden objects count as well
        graph.Redraw = false;
        graph.FitAll();
        EXPECT_TRUE(graph.Redraw);
        ExpectWorld(graph.World, c.left, c.right, c.bottom, c.top, "plot type " + std::to_string(c.plotType));
    }
    // Nothing plotted: nothing to fit, the world stays.
    GraphContainer& empty = Make();
    empty.World = TDRect(-5, 7, 5, 3);
    empty.FitAll();
    ExpectWorld(empty.World, -5, 5, 3, 7, "empty");
}

}  // namespace
