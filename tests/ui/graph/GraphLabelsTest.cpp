// Curve labels: their texts from the captions, their pieces, and where the
// placement puts them.

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "tests/ui/graph/GraphTest.h"
#include "ui/graph/GraphSample.h"

namespace {

using namespace Graphs;
using toolkit::RecordingCanvas;
using varko::test::GraphTest;

// A curve of the given quantile function that draws nothing and counts the
// probabilities asked.
class QuantileObject : public GraphicObj {
public:
    QuantileObject(GraphContainer* container, const std::string& caption, std::function<double(double)> q)
        : GraphicObj(container), q_(std::move(q)) {
        Caption = caption;
    }
    // The placement asks for probabilities through this method, so noting each one here lets a
    // test tell which rows were tried. The set has to be mutable because Quantile is const.
    double Quantile(double p) const override {
        asked.insert(p);
        return q_(p);
    }
    void Draw() override {}
    double MinX() const override { return 0; }
    double MaxX() const override { return 10; }
    double MaxY() const override { return 1; }
    double MinY() const override { return 0; }
    // Repeated renders don't add entries, since a set drops equal values. The values are kept
    // unrounded, so a lookup needs a tolerance.
    mutable std::set<double> asked;

private:
    std::function<double(double)> q_;
};

using GraphLabelsTest = GraphTest;

TEST_F(GraphLabelsTest, LabelTextsComeFromTheCaptionOrTheStatisticsNotation) {
    struct Case {
        const char* caption;
        const char* label;
    };
    const Case cases[] = {
        {"law :::text::: more", "text"},
        {"plain", "G(S)"},
        {"S n=100 |H0", "G(S_100_|H_0_)"},
        {"S n=100 lH1 |H0", "G(S_100_|H_1_)"},
        {"S n=100", "G(S)"},  // no blank after the size
        {"S |H", "G(S|H__)"},  // nothing after the mark
        {":::only one", "G(S)"},
    };
    for (const Case& c : cases) {
        // A caption with a closed ::: pair yields the text between the marks. Without one the
        // result is empty and the G(S...) notation steps in, as for ":::only one", whose mark is
        // never closed.
        std::string text = GraphContainer::CaptionLabelText(c.caption);
        if (text.empty()) text = GraphContainer::DefaultLabelText(c.caption);
        EXPECT_EQ(text, c.label) << c.caption;
    }
    // A pair of carets encloses a raised piece, and the carets themselves don't reach the text.
    // The raised piece has level 1 and step -1, so the two fields have opposite signs.
    auto pieces = GraphContainer::ParseLabel("x^2^");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "x");
    EXPECT_EQ(pieces[0].level, 0);
    EXPECT_EQ(pieces[1].text, "2");
    EXPECT_EQ(pieces[1].level, 1);
    EXPECT_EQ(pieces[1].step, -1);
    // Underscores work in pairs like the carets but give level -1. Four of them cut this text into
    // five pieces, and the level returns to 0 after each closing one.
    pieces = GraphContainer::ParseLabel("G(S_100_|H_0_)");
    ASSERT_EQ(pieces.size(), 5u);
    const char* texts[] = {"G(S", "100", "|H", "0", ")"};
    const int levels[] = {0, -1, 0, -1, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pieces[i].text, texts[i]);
        EXPECT_EQ(pieces[i].level, levels[i]) << i;
    }
}

class LabelsPlacement : public GraphLabelsTest {
protected:
    // Each call renders afresh, so the result reflects the World, flags and visibility at that
    // moment. An op must match the whole text, so a caption still carrying its ::: marks is not
    // taken for a label.
    std::vector<RecordingCanvas::Op> Texts(const std::string& text) {
        RecordingCanvas recording;
        graph_->RenderGraph(recording);
        std::vector<RecordingCanvas::Op> found;
        for (const auto& op : recording.Ops())
            if (op.kind == RecordingCanvas::Kind::Text && op.text == text) found.push_back(op);
        return found;
    }
};

TEST_F(LabelsPlacement, LabelsNeedTheFlagAndAProbabilityBottom) {
    GraphContainer& graph = Make();
    graph.World = TDRect(0, 1, 10, 0);
    graph.AddObject(std::make_unique<QuantileObject>(&graph, ":::Метка:::", [](double p) { return 10 * p; }));
    EXPECT_TRUE(Texts("Метка").empty());
    graph.ShowLabels = true;
    EXPECT_EQ(Texts("Метка").size(), 1u);
    graph.RenderGraph();
    ShotPicture("label");
    // The arguments run left, top, right, bottom. A bottom of 1.5 lies above every probability, so
    // no label may appear although the flag is still on.
    graph.World = TDRect(0, 3, 10, 1.5);
    EXPECT_TRUE(Texts("Метка").empty());
}

TEST_F(LabelsPlacement, TenObjectsWithEightDivisionsUseTwelveRows) {
    GraphContainer& graph = Make();
    graph.World = TDRect(0, 1, 10, 0);
    graph.ShowLabels = true;
    graph.NY = 8;
    std::vector<QuantileObject*> objects;
    for (int i = 0; i < 10; ++i) {
        // The quantile i + p puts curve i between x = i and i + 1, so the ten curves stand side by
        // side without crossing.
        auto object = std::make_unique<QuantileObject>(&graph, ":::" + std::to_string(i) + ":::",
                                                        [i](double p) { return i + p; });
        // The raw pointer is taken before the move, because AddObject receives the ownership and
        // the test still has to read the asked set.
        objects.push_back(object.get());
        graph.AddObject(std::move(object));
    }
    graph.RenderGraph();
    auto asked = [&](double p) {
        for (double q : objects[3]->asked)
            if (std::abs(q - p) < 1e-12) return true;
        return false;
    };
    // The rows are twelve equal bands sampled at their centres, from 0.5/12 = 0.0417 to 11.5/12 =
    // 0.9583.
    for (int r = 0; r < 12; ++r) EXPECT_TRUE(asked((r + 0.5) / 12)) << r;
    // With eight rows the first centre would be 0.0625, which falls between the twelve-row centres
    // 0.0417 and 0.125. Its absence shows that NY alone didn't set the row count.
    EXPECT_FALSE(asked(0.5 / 8));
}

TEST_F(LabelsPlacement, AHiddenCurveGetsNoLabelButBoundsTheOthersGaps) {
    GraphContainer& graph = Make();
    graph.World = TDRect(0, 1, 10, 0);
    graph.ShowLabels = true;
    // No room right of A: its label goes left, into the gap B bounds.
    graph.World = TDRect(0, 1, 8.2, 0);
    graph.AddObject(std::make_unique<QuantileObject>(&graph, ":::A:::", [](double) { return 8.1; }));
    graph.AddObject(std::make_unique<QuantileObject>(&graph, ":::B:::", [](double) { return 4; }));
    auto a = Texts("A");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(Texts("B").size(), 1u);
    // Hiding B takes away its label but not its effect on the placement. If B were skipped
    // altogether, A's gap would start at the left edge 0 instead of at 4.
    graph.Objects()[1]->Visible = false;
    a = Texts("A");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(Texts("B").empty());
    // In the gap between 4 and 8, not from the left edge.
    const int x = a[0].points.empty() ? a[0].rect.left : a[0].points[0].x;
    EXPECT_GT(x, graph.WorldToScreenX(4));
    EXPECT_LT(x, graph.WorldToScreenX(8.1));
    graph.RenderGraph();
    ShotPicture("hidden");
}

TEST_F(LabelsPlacement, TwoCurvesNeverShareASideOfAGap) {
    GraphContainer& graph = Make();
    graph.World = TDRect(0, 1, 10, 0);
    graph.ShowLabels = true;
    graph.NY = 1;  // one row: one gap per curve
    // Both curves stand at x = 5 in the only row, so their labels compete for the same places.
    // Equal left ends would mean one label printed over the other.
    graph.AddObject(std::make_unique<QuantileObject>(&graph, ":::A:::", [](double) { return 5; }));
    graph.AddObject(std::make_unique<QuantileObject>(&graph, ":::B:::", [](double) { return 5; }));
    auto a = Texts("A"), b = Texts("B");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    auto left = [](const RecordingCanvas::Op& op) { return op.points.empty() ? op.rect.left : op.points[0].x; };
    EXPECT_NE(left(a[0]), left(b[0]));
}

// A sample of the largest doubles with labels: every pixel drawn stays
// within reach of the picture (a label's right end or a leader line once
// wrapped round a 32-bit int), the whole World fitted or only its middle.
TEST_F(LabelsPlacement, HugeValuesKeepEveryPixelWithinReach) {
    // The range from -DBL_MAX to DBL_MAX is wider than a double can hold, so a plain right minus
    // left gives infinity. GraphSample gets a bare pointer, and the sample stays alive through
    // both passes.
    const auto sample = varko::test::MakeSample("Огромные", {-DBL_MAX, -1e300, 0, 1e300, DBL_MAX});
    for (bool fitted : {true, false}) {
        GraphContainer& graph = Make();
        graph.ShowLabels = true;
        graph.AddObject(std::make_unique<GraphSample>(sample.get(), &graph));
        graph.AddObject(std::make_unique<QuantileObject>(&graph, ":::Соседка:::", [](double p) { return 2 * p - 1; }));
        if (fitted) graph.FitAll();
        // Only the horizontal extent comes from the fit. The vertical one is put back to 0..1,
        // since labels need a bottom that is a probability. The unfitted pass shows -1..1, just
        // where the neighbour's quantile 2p - 1 runs.
        graph.World = TDRect(fitted ? graph.World.left : -1, 1, fitted ? graph.World.right : 1, 0);
        RecordingCanvas recording;
        graph.RenderGraph(recording);
        // The limit is 2^20 + 10000 = 1058576 pixels, far below the 2^31 where a 32-bit coordinate
        // wraps.
        constexpr int kReach = (1 << 20) + 10000;
        int labels = 0;
        for (const auto& op : recording.Ops()) {
            for (const toolkit::Point& p : op.points) {
                EXPECT_LE(std::abs(p.x), kReach) << fitted;
                EXPECT_LE(std::abs(p.y), kReach) << fitted;
            }
            EXPECT_LE(std::abs(op.rect.left), kReach) << op.text;
            EXPECT_LE(std::abs(op.rect.right), kReach) << op.text;
            labels += op.kind == RecordingCanvas::Kind::Text && op.text == "Соседка";
        }
        // The neighbour must keep exactly one label in both passes, so dropping labels is no way
        // to stay within reach.
        EXPECT_EQ(labels, 1) << fitted;
    }
}

}  // namespace
