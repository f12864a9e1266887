// The plotted curve of a law and the kernel estimate of a sample: where the
// curve starts by plot type, what it passes through, its ranges, colours and
// captions.

#include "distributions/D1Exponential.h"
#include "tests/ui/graph/GraphTest.h"

namespace {

using namespace Graphs;
using toolkit::Point;
using toolkit::RecordingCanvas;
using varko::test::GraphTest;
using varko::test::MakeSample;
using varko::test::RangeObject;

// Fixture that checks curves by their drawing calls instead of pixels. Curves() needs a container
// from Make() first, because it dereferences graph_.
class GraphicObjTest : public GraphTest {
protected:
    // The curves drawn inside the plot rectangle.
    std::vector<std::vector<Point>> Curves() {
        // Renders the graph again onto a recording canvas. Only polylines clipped to exactly
        // PlotRect are kept, so lines drawn without that clip are not counted as curves.
        RecordingCanvas recording;
        graph_->RenderGraph(recording);
        std::vector<std::vector<Point>> curves;
        for (const auto& op : recording.Ops())
            if (op.kind == RecordingCanvas::Kind::Polyline && op.clipped && op.clip == graph_->PlotRect)
                curves.push_back(op.points);
        return curves;
    }
};

TEST_F(GraphicObjTest, ACurveStartsByPlotTypeAtTheSupportOrAtTheLeftEdge) {
    D1 law;  // support from 0
    // R: dexp(0.00001) = 0.99999000004999983, also the survival there.
    const double atStart = 0.99999000004999983;
    struct Case {
        int plotType;
        double left;
        double x0, y0;
    };
    // The starting point is where the curve type begins or the left edge, whichever is further
    // right. From -1 the density starts at 0.00001, while from 0.5 it starts at 0.5, already
    // inside the support. The hazard and the distribution function start at the edge even below
    // the support, with value 0 there.
    const Case cases[] = {
        {ptDensity, 0, 0.00001, atStart},  {ptDensity, -1, 0.00001, atStart}, {ptSurvival, -1, 0.00001, atStart},
        {ptDensity, 0.5, 0.5, 0.60653065971263342},  // R: dexp(0.5)
        {ptHazard, -1, -1, 0},                       // from the left edge
        {ptHazard, 0, 0, 1},
        {ptDistribution, -1, -1, 0},
    };
    for (const Case& c : cases) {
        GraphContainer& graph = Make();
        graph.SetPlotType(c.plotType);
        // TDRect takes left, top, right, bottom. A top of 1.2 keeps the value 1 clear of the upper
        // edge.
        graph.World = TDRect(c.left, 1.2, 4, 0);
        graph.AddObject(std::make_unique<GraphDistr>(&law, &graph));
        graph.RenderGraph();
        auto curves = Curves();
        ASSERT_EQ(curves.size(), 1u) << c.plotType;
        const Point first = curves[0].front();
        // From -1 the plot has 460 / 5 = 92 pixels a unit, so a start at the support is at pixel
        // 162 and one at the edge at 70. From 0 both fall on pixel 70.
        EXPECT_EQ(first.x, graph.WorldToScreenX(c.x0)) << c.plotType << " from " << c.left;
        EXPECT_NEAR(first.y, graph.WorldToScreenY(c.y0), 1) << c.plotType << " from " << c.left;
        // It ends at the right edge.
        EXPECT_EQ(curves[0].back().x, graph.PlotRect.right) << c.plotType;
        ShotPicture("type" + std::to_string(c.plotType) + "-from" + std::to_string(c.left));
    }
}

TEST_F(GraphicObjTest, ADistributionFunctionPassesItsValuesStepByStepAndSkipsRepeatedPixels) {
    D1 law;
    GraphContainer& graph = Make();
    graph.NumOfPoints = 20;
    // No plot type is set, so the test relies on a new container plotting the distribution
    // function. 20 points span 19 intervals over 0..19.
    graph.World = TDRect(0, 1, 19, 0);  // a step of 1
    graph.AddObject(std::make_unique<GraphDistr>(&law, &graph));
    graph.RenderGraph();
    auto curves = Curves();
    ASSERT_EQ(curves.size(), 1u);
    const auto& points = curves[0];
    // R: pexp(1:3) = 0.63212055882855767 0.86466471676338730 0.95021293163213605
    const double F[] = {0, 0.63212055882855767, 0.86466471676338730, 0.95021293163213605};
    // A step is 460 / 19, about 24 pixels across, so no early point repeats a pixel and points[k]
    // is the k-th step.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(points[k].x, graph.WorldToScreenX(k)) << k;
        EXPECT_EQ(points[k].y, graph.WorldToScreenY(F[k])) << k;
    }
    // 20 steps to x = 20, one past the edge (clipped), then back to the edge.
    ASSERT_EQ(points.size(), 22u);
    // Indexes 0..20 are the steps and 21 is the closing point. x = 20 lies at 70 + 20 * 460 / 19,
    // pixel 554, past the edge at 530.
    EXPECT_EQ(points[20].x, graph.WorldToScreenX(20));
    EXPECT_GT(points[20].x, graph.PlotRect.right);
    EXPECT_EQ(points.back().x, graph.PlotRect.right);
    EXPECT_EQ(points.back().y, graph.PlotRect.top);  // F(19) is 1 to the pixel

    // Many points on a narrow plot: those on the pixel before cost nothing.
    graphBox->SetBounds(0, 0, 300, kGraphHeight);
    graph.NumOfPoints = 400;
    graph.RenderGraph();
    curves = Curves();
    ASSERT_EQ(curves.size(), 1u);
    // With side margins of 70 the plot is 160 pixels wide, far fewer than the 400 steps. The limit
    // is above 160 because points sharing a column but differing in height are kept.
    EXPECT_LT(curves[0].size(), 250u);
    for (size_t i = 1; i < curves[0].size(); ++i) EXPECT_FALSE(curves[0][i] == curves[0][i - 1]) << i;
}

TEST_F(GraphicObjTest, LawsDrawNothingWhenHiddenOrForPlotsOfSamplesOnly) {
    D1 law;
    GraphContainer& graph = Make();
    graph.AddObject(std::make_unique<GraphDistr>(&law, &graph));
    // The law is still visible here, so the plot type alone suppresses its curve.
    for (int type : {ptTimeSeries, ptBand, ptKaplanMeier, ptNelsonAalen}) {
        graph.SetPlotType(type);
        graph.RenderGraph();
        EXPECT_TRUE(Curves().empty()) << type;
    }
    graph.Objects()[0]->Visible = false;
    // These types do draw a visible law, so an empty result comes from the Visible flag.
    for (int type : {ptDistribution, ptDensity, ptSurvival, ptHazard}) {
        graph.SetPlotType(type);
        graph.RenderGraph();
        EXPECT_TRUE(Curves().empty()) << type;
    }
}

TEST_F(GraphicObjTest, ALawsRangeIsBetweenItsExtremeQuantilesAndItsColoursAlternate) {
    D1 law;
    auto sample = MakeSample("Наработка", {1, 2, 3, 4, 5});
    GraphContainer& graph = Make();
    graph.AddObject(std::make_unique<GraphDistr>(&law, &graph));
    graph.AddObject(std::make_unique<RangeObject>(&graph, 0, 1, 0, 1, sample.get()));
    graph.AddObject(std::make_unique<GraphDistr>(&law, &graph));
    const GraphicObj& curve = *graph.Objects()[0];
    // R: qexp(c(0.001, 0.999)) = 0.0010005003335835335 6.9077552789821359269
    EXPECT_NEAR(curve.MinX(), 0.0010005003335835335, 1e-12);
    // The quantile is -ln(1 - p), here ln 1000. Subtracting 0.999 from 1 magnifies rounding, hence
    // a wider tolerance than at the lower end.
    EXPECT_NEAR(curve.MaxX(), 6.9077552789821359269, 1e-9);
    EXPECT_NEAR(curve.Quantile(0.5), 0.69314718055994531, 1e-12);  // R: qexp(0.5)
    graph.SetPlotType(ptDensity);
    EXPECT_EQ(curve.MinY(), 0);
    // At MinX the density is 0.999, so this bound is not the value at the lower quantile.
    EXPECT_EQ(curve.MaxY(), 1);  // though the density reaches 1 only at 0
    // The first, third and fifth colours of the cycle.
    EXPECT_EQ(graph.Objects()[0]->Color, toolkit::Rgb(255, 0, 0));
    EXPECT_EQ(graph.Objects()[1]->Color, toolkit::Rgb(0, 0, 255));
    EXPECT_EQ(graph.Objects()[2]->Color, toolkit::Rgb(128, 0, 128));
    EXPECT_EQ(graph.Objects()[2]->PenStyle, toolkit::PenStyle::Dot);
}

TEST_F(GraphicObjTest, AKernelEstimateIsCutAtTheSamplesRangeAndNamedAfterItsTitle) {
    auto sample = MakeSample("Наработка", {1, 1.5, 2, 3, 5});
    GraphContainer& graph = Make();
    auto plotted = std::make_unique<RangeObject>(&graph, 1, 5, 0, 1, sample.get());
    // Differs from the sample's title, so the caption check below shows which of the two the
    // estimate is named after.
    plotted->Caption = "Своё имя";
    graph.AddObject(std::move(plotted));
    graph.ShowKernel(true);
    ASSERT_EQ(graph.Objects().size(), 2u);
    EXPECT_EQ(graph.Objects()[1]->Caption, "Наработка (ядерная оценка)");

    // One unit wider than the sample's 1..5 on both sides, so the cut at each end is in view.
    graph.World = TDRect(0, 1, 6, 0);
    for (int type : {ptDistribution, ptDensity}) {
        graph.SetPlotType(type);
        graph.RenderGraph();
        auto curves = Curves();
        // RangeObject draws nothing, so the single curve is the kernel estimate's.
        ASSERT_EQ(curves.size(), 1u);
        const int a = graph.WorldToScreenX(1), b = graph.WorldToScreenX(5);
        int left = 0, right = 0, inside = 0;
        for (const Point& p : curves[0]) {
            if (p.x < a) {
                ++left;
                EXPECT_EQ(p.y, graph.PlotRect.bottom) << type;
            }
            if (p.x > b) {
                ++right;
                // Past the largest value the distribution function stays at 1, the top of this
                // world, and the density at 0, the bottom.
                EXPECT_EQ(p.y, type == ptDistribution ? graph.PlotRect.top : graph.PlotRect.bottom) << type;
            }
            // Adds 1 for each point strictly between the sample's ends and off both horizontal
            // edges, so a curve made only of flat pieces would fail the check below.
            inside += p.x > a && p.x < b && p.y < graph.PlotRect.bottom && p.y > graph.PlotRect.top;
        }
        // The density starts at the sample's minimum, the distribution function at the edge.
        if (type == ptDensity)
            EXPECT_EQ(curves[0].front().x, graph.WorldToScreenX(1.00001));
        else
            EXPECT_GT(left, 0);
        EXPECT_GT(right, 0);
        EXPECT_GT(inside, 5) << type;
    }
    // Taken after the loop, so the picture shows the density.
    ShotPicture("kernel");
}

}  // namespace
