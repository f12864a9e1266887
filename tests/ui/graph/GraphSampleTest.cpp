// A plotted sample: its step function, histogram, time series and band, and
// the Kaplan-Meier and Nelson-Aalen estimates against R's survival package.

#include <cmath>

#include "distributions/D1Exponential.h"
#include "params/GlobalOptions.h"
#include "tests/ui/graph/GraphTest.h"
#include "ui/graph/GraphSample.h"

namespace {

using namespace Graphs;
using toolkit::Point;
using toolkit::RecordingCanvas;
using varko::test::GraphTest;
using varko::test::MakeSample;

struct Rec {
    double left, right;
    long long weight;
};

// A sample of the type from the records; the header's bounds from the data.
std::unique_ptr<Sample> MakeRecords(int type, const std::vector<Rec>& recs) {
    std::vector<Observation> records;
    long long volume = 0;
    for (size_t i = 0; i < recs.size(); ++i) {
        records.emplace_back(static_cast<int>(i + 1), recs[i].left, recs[i].right, recs[i].weight);
        volume += recs[i].weight;
    }
    SampleHeader header("s", type, static_cast<int>(recs.size()), volume, -1e100, 1e100, 0, 0);
    auto sample = std::make_unique<Sample>(header, records);
    sample->RefreshBoundsFromData();
    return sample;
}

class GraphSampleTest : public GraphTest {
protected:
    GraphSampleTest() : saved_(GlobalOptions.GroupType), savedNumb_(GlobalOptions.GroupNumb),
                        savedLeft_(GlobalOptions.GrLeft), savedRight_(GlobalOptions.GrRight),
                        savedDelta_(GlobalOptions.GrDelta) {}
    ~GraphSampleTest() override {
        GlobalOptions.GroupType = saved_;
        GlobalOptions.GroupNumb = savedNumb_;
        GlobalOptions.GrLeft = savedLeft_;
        GlobalOptions.GrRight = savedRight_;
        GlobalOptions.GrDelta = savedDelta_;
    }
    // The polylines drawn inside the plot rectangle, as world points.
    std::vector<std::vector<std::pair<double, double>>> Lines() {
        RecordingCanvas recording;
        graph_->RenderGraph(recording);
        std::vector<std::vector<std::pair<double, double>>> lines;
        for (const auto& op : recording.Ops()) {
            if (op.kind != RecordingCanvas::Kind::Polyline || !op.clipped || !(op.clip == graph_->PlotRect)) continue;
            std::vector<std::pair<double, double>> line;
            for (const Point& p : op.points) line.push_back({graph_->ScreenToWorldX(p.x), graph_->ScreenToWorldY(p.y)});
            lines.push_back(line);
        }
        return lines;
    }
    GraphContainer& Plot(const Sample& sample, int type, TDRect world) {
        GraphContainer& graph = Make();
        graph.SetPlotType(type);
        graph.World = world;
        graph.AddObject(std::make_unique<GraphSample>(&sample, &graph));
        return graph;
    }
    int saved_, savedNumb_;
    double savedLeft_, savedRight_, savedDelta_;
};

// Pixel rounding: a world step of the 600-pixel plot.
constexpr double kX = 0.02, kY = 0.01;

void ExpectPath(const std::vector<std::pair<double, double>>& line, const std::vector<std::pair<double, double>>& want,
                const std::string& what) {
    ASSERT_EQ(line.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(line[i].first, want[i].first, kX) << what << " point " << i;
        EXPECT_NEAR(line[i].second, want[i].second, kY) << what << " point " << i;
    }
}

TEST_F(GraphSampleTest, TheStepFunctionRisesByTheSharesAndRunsFlatToTheEdges) {
    auto sample = MakeSample("three", {2, 1, 3});
    struct Case {
        TDRect world;
        std::vector<std::pair<double, double>> path;
        const char* what;
    };
    const double third = 1.0 / 3;
    const Case cases[] = {
        {TDRect(0, 1, 4, 0), {{0, 0}, {1, 0}, {1, third}, {2, third}, {2, 2 * third}, {3, 2 * third}, {3, 1}, {4, 1}},
         "steps of 1/3"},
        // 1 left of the window only raises the start.
        {TDRect(1.5, 1, 4, 0), {{1.5, third}, {2, third}, {2, 2 * third}, {3, 2 * third}, {3, 1}, {4, 1}},
         "an observation left of the window"},
        // The walk stops at 3, beyond the right edge.
        {TDRect(0, 1, 2.5, 0), {{0, 0}, {1, 0}, {1, third}, {2, third}, {2, 2 * third}, {2.5, 2 * third}},
         "the flat run to the right edge"},
    };
    for (const Case& c : cases) {
        Plot(*sample, ptDistribution, c.world);
        auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        ExpectPath(lines[0], c.path, c.what);
        ShotPicture(c.what);
    }
}

TEST_F(GraphSampleTest, AnIntervalSampleDrawsTheStepsOfBothBounds) {
    auto sample = MakeRecords(1, {{1, 2, 1}, {3, 4, 1}});
    Plot(*sample, ptDistribution, TDRect(0, 1, 5, 0));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    ExpectPath(lines[0], {{0, 0}, {1, 0}, {1, 0.5}, {3, 0.5}, {3, 1}, {5, 1}}, "left bounds");
    ExpectPath(lines[1], {{0, 0}, {2, 0}, {2, 0.5}, {4, 0.5}, {4, 1}, {5, 1}}, "right bounds");
}

TEST_F(GraphSampleTest, TheHistogramTakesItsIntervalsFromTheGroupingOptions) {
    GraphContainer& graph = Make();
    {
        // Equal width: 7 intervals on -1..1.
        GlobalOptions.GroupType = 0;
        GlobalOptions.GroupNumb = 7;
        GlobalOptions.GrLeft = -1;
        GlobalOptions.GrRight = 1;
        auto sample = MakeSample("s", {-2, -0.5, 0, 0.1, 0.9, 3});
        GraphSample plotted(sample.get(), &graph);
        const std::vector<double> want = {-1, -0.6, -0.2, 0.2, 0.6, 1};
        ASSERT_EQ(plotted.Boundaries().size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(plotted.Boundaries()[i], want[i], 1e-12) << i;
        EXPECT_NEAR(GlobalOptions.GrDelta, 0.4, 1e-12);
        EXPECT_EQ(plotted.IntervalCount(), 7);
        // -2 in [-2, -1]: 1/6 over a width 1; 0 and 0.1 in (-0.2, 0.2]: 2/6 over 0.4.
        EXPECT_NEAR(plotted.HeightsLeft()[0], 1.0 / 6, 1e-12);
        EXPECT_NEAR(plotted.HeightsLeft()[3], 2.0 / 6 / 0.4, 1e-12);
        EXPECT_NEAR(plotted.HeightsLeft()[6], 1.0 / 6 / 2, 1e-12);  // 3 in (1, 3]
    }
    {
        // Midpoints of 1, 2, 4.
        GlobalOptions.GroupType = 7;
        auto sample = MakeSample("s", {4, 1, 2});
        GraphSample plotted(sample.get(), &graph);
        EXPECT_EQ(plotted.IntervalCount(), 5);
        EXPECT_EQ(plotted.Boundaries(), (std::vector<double>{0.5, 1.5, 3, 5}));
        // The first interval [1, 0.5] has no width.
        EXPECT_EQ(plotted.HeightsLeft()[0], 0);
        EXPECT_NEAR(plotted.HeightsLeft()[1], 1.0 / 3, 1e-12);
    }
    {
        // All equal: the ends v - 1 and v + 1.
        GlobalOptions.GroupType = 0;
        auto sample = MakeSample("s", {2.5, 2.5});
        GraphSample plotted(sample.get(), &graph);
        EXPECT_EQ(plotted.LeftEnd(), 1.5);
        EXPECT_EQ(plotted.RightEnd(), 3.5);
    }
    {
        // Equal width needs three intervals: fewer give one bar.
        GlobalOptions.GroupType = 0;
        GlobalOptions.GroupNumb = 2;
        auto sample = MakeSample("s", {1, 3});
        GraphSample plotted(sample.get(), &graph);
        EXPECT_EQ(plotted.IntervalCount(), 1);
        EXPECT_NEAR(plotted.HeightsLeft()[0], 0.5, 1e-12);
    }
}

TEST_F(GraphSampleTest, AGroupedSampleShowsEachGroupsWeightBetweenItsOwnBounds) {
    // Groups [0,1] 2, (1,3] 6, (3,1e100) 2, stored out of order; the law's
    // lower support bound 0 starts the first group.
    auto sample = MakeRecords(3, {{1, 3, 6}, {3, 1e100, 2}, {0, 1, 2}});
    GraphContainer& graph = Make();
    GraphSample plotted(sample.get(), &graph);
    EXPECT_EQ(plotted.IntervalCount(), 3);
    EXPECT_EQ(plotted.Boundaries(), (std::vector<double>{1, 3}));
    EXPECT_NEAR(plotted.HeightsLeft()[0], 0.2 / 1, 1e-12);
    EXPECT_NEAR(plotted.HeightsLeft()[1], 0.6 / 2, 1e-12);
    EXPECT_EQ(plotted.HeightsLeft(), plotted.HeightsRight());
}

TEST_F(GraphSampleTest, TheHistogramFromALawUsesItsQuantilesAndSupport) {
    GlobalOptions.GroupType = 2;
    GlobalOptions.GroupNumb = 4;
    D1 law;  // exponential, support from 0
    auto sample = MakeSample("s", {-1, 0.5, 1, 2});
    GraphContainer& graph = Make();
    GraphSample plotted(sample.get(), &graph, &law);
    // R: qexp(c(0.25, 0.5, 0.75))
    const double q[] = {0.28768207245178090, 0.69314718055994529, 1.3862943611198906};
    ASSERT_EQ(plotted.Boundaries().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(plotted.Boundaries()[i], q[i], 1e-8) << i;
    EXPECT_EQ(plotted.LeftEnd(), 0);  // -1 raised to the support
}

TEST_F(GraphSampleTest, TheTimeSeriesJoinsTheRecordsInStoredOrder) {
    auto sample = MakeSample("s", {3, 1, 2, 5});
    Plot(*sample, ptTimeSeries, TDRect(-1, 6, 4, 0));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectPath(lines[0], {{-0.25, 3}, {0, 1}, {1, 2}, {2, 5}}, "time series");
    EXPECT_EQ(graph_->Objects()[0]->MaxX(), 4);
    EXPECT_EQ(graph_->Objects()[0]->MinY(), 1);
    EXPECT_EQ(graph_->Objects()[0]->MaxY(), 5);
    // Nothing for a sample that is not exact, nor for survival and hazard.
    auto interval = MakeRecords(1, {{1, 2, 1}, {3, 4, 1}});
    for (int type : {ptTimeSeries, ptSurvival, ptHazard}) {
        Plot(*interval, type, TDRect(-1, 6, 4, 0));
        EXPECT_TRUE(Lines().empty()) << type;
    }
}

TEST_F(GraphSampleTest, TheBandLiesAt2576StandardErrorsWithinZeroAndOne) {
    std::vector<double> values;
    for (int i = 1; i <= 10; ++i) values.push_back(i);
    auto sample = MakeSample("s", values);
    Plot(*sample, ptBand, TDRect(0, 1, 12, 0));
    auto lines = Lines();
    // Upper run to x(0), then an upper and a lower segment per interval,
    // the lower tail, the step function.
    ASSERT_GE(lines.size(), 3u);
    ExpectPath(lines[0], {{0, 0}, {1, 0}}, "start");
    for (int i = 1; i < 10; ++i) {
        const double p = i / 10.0, d = 2.576 * std::sqrt(p * (1 - p) / 10);
        const double upper = std::min(p + d, 1.0), lower = std::max(p - d, 0.0);
        ExpectPath(lines[2 * i - 1], {{double(i), upper}, {double(i + 1), upper}}, "upper " + std::to_string(i));
        ExpectPath(lines[2 * i], {{double(i), lower}, {double(i + 1), lower}}, "lower " + std::to_string(i));
        EXPECT_LE(upper, 1);
    }
    // p = 1 after 10: d = 0, and (S - w)/V - d = 0.9, so no tail at 0; there
    // is no record beyond, so no tail at all; the step function follows.
    EXPECT_EQ(lines.size(), 20u);
    ShotPicture("band");
}

// R 4, survival 3: t <- c(1, 2, 2, 3, 5, 6, 8); s <- c(1, 1, 1, 0, 1, 1, 0)
// f <- survfit(Surv(t, s) ~ 1, ctype = 2); f$surv, f$cumhaz at the deaths.
TEST_F(GraphSampleTest, KaplanMeierAndNelsonAalenMatchSurvfitWithWeightsAsTies) {
    auto sample = MakeRecords(12, {{8, 1e100, 1}, {1, 1, 1}, {2, 2, 2}, {3, 1e100, 1}, {5, 5, 1}, {6, 6, 1}});
    const double x[] = {1, 2, 5, 6};
    const double S[] = {0.85714285714285710, 0.57142857142857140, 0.38095238095238093, 0.19047619047619047};
    const double A[] = {0.14285714285714285, 0.50952380952380949, 0.84285714285714275, 1.34285714285714275};
    SurvivalEstimate km = KaplanMeierEstimate(*sample), na = NelsonAalenEstimate(*sample);
    ASSERT_EQ(km.points.size(), 4u);
    ASSERT_EQ(na.points.size(), 4u);
    EXPECT_EQ(km.censored, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(km.points[i].x, x[i]);
        EXPECT_NEAR(km.points[i].value, S[i], 1e-15) << i;
        EXPECT_NEAR(na.points[i].value, A[i], 1e-15) << i;
    }
}

TEST_F(GraphSampleTest, TheSurvivalEstimatesOfEdgeSamples) {
    // Exact, N distinct: S = (N - i - 1)/N; the hazard ends at H(N).
    auto exact = MakeSample("s", {4, 1, 3, 2});
    SurvivalEstimate km = KaplanMeierEstimate(*exact), na = NelsonAalenEstimate(*exact);
    ASSERT_EQ(km.points.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(km.points[i].value, (4.0 - i - 1) / 4, 1e-15) << i;
    EXPECT_NEAR(na.points.back().value, 1 + 1.0 / 2 + 1.0 / 3 + 1.0 / 4, 1e-15);
    GraphContainer& graph = Plot(*exact, ptNelsonAalen, TDRect(0, 3, 5, 0));
    EXPECT_NEAR(graph.Objects()[0]->MaxY(), 1 + 1 + 1.0 / 2 + 1.0 / 3 + 1.0 / 4, 1e-15);
    // A huge weight sums the same as its units (R: sum(1/(1:1e6))).
    auto heavy = MakeRecords(0, {{1, 1, 1000000}});
    EXPECT_NEAR(NelsonAalenEstimate(*heavy).points[0].value, 14.392726722865723, 1e-12);

    // Type 12, smallest censored: starts at the first uncensored x with 1 - 1/(N - 1).
    auto censored = MakeRecords(12, {{0.5, 1e100, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}});
    km = KaplanMeierEstimate(*censored);
    ASSERT_EQ(km.points.size(), 3u);
    EXPECT_EQ(km.points[0].x, 1);
    EXPECT_NEAR(km.points[0].value, 1 - 1.0 / 3, 1e-15);
    // Type 4 leaves the left-censored out.
    auto left = MakeRecords(4, {{-1e100, 0.5, 2}, {1, 1, 1}, {2, 2, 1}});
    km = KaplanMeierEstimate(*left);
    EXPECT_EQ(km.censored, 2);
    ASSERT_EQ(km.points.size(), 2u);
    EXPECT_NEAR(km.points[0].value, 0.5, 1e-15);

    // Undefined types and samples without an uncensored observation draw nothing.
    auto interval = MakeRecords(1, {{1, 2, 1}, {3, 4, 1}});
    auto allCensored = MakeRecords(5, {{1, 1e100, 1}, {2, 1e100, 1}});
    for (const Sample* s : {interval.get(), allCensored.get()}) {
        EXPECT_TRUE(KaplanMeierEstimate(*s).points.empty());
        for (int type : {ptKaplanMeier, ptNelsonAalen}) {
            Plot(*s, type, TDRect(0, 1, 5, 0));
            EXPECT_TRUE(Lines().empty()) << type;
        }
    }
    // The drawn Kaplan-Meier curve starts at (0, 1) and ends at the last death.
    Plot(*censored, ptKaplanMeier, TDRect(0, 1, 4, 0));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectPath(lines[0], {{0, 1}, {1, 1}, {1, 2.0 / 3}, {2, 2.0 / 3}, {2, 1.0 / 3}, {3, 1.0 / 3}, {3, 0}},
               "Kaplan-Meier");
    ShotPicture("kaplan-meier");
}

}  // namespace
