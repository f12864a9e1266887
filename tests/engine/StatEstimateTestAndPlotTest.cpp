// The estimate-test-graph driver of Stat and its two summaries.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "distributions/D14Weibull.h"
#include "distributions/D1Exponential.h"
#include "distributions/D20BetaFirstKind.h"
#include "distributions/DLeft.h"
#include "distributions/DLn.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GlobalOptions.h"
#include "tests/engine/EngineRunTestUtil.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/samples/LungData.h"

using namespace enginetest;

namespace {

// The fit line of a statistic with finite values; a level left uncomputed
// is said so.
std::string FitLine(const Stat& s, int i) {
    // Each statistic and each level is a pair of ends. Exact data make the two ends equal and
    // interval data may set them apart, so both cases have to be printable.
    const double* S = s.statistics[i];
    const double* P = s.levels[i];
    char line[512];
    auto pair = [&line](const double* v) {
        // Equal ends print as one number, others as a bracketed pair. The field is left-justified
        // to eight characters, so 0.5 is followed by five blanks. Those blanks count, because
        // callers compare whole lines with the results file.
        if (v[0] == v[1])
            std::snprintf(line, sizeof line, "%-8.16g", v[0]);
        else
            std::snprintf(line, sizeof line, "[%-8.16g,%-8.16g]", v[0], v[1]);
        return std::string(line);
    };
    // The statistic is printed from its values whatever they are, and just the level has a wording
    // for a missing value. A statistic that itself has no value therefore can't be checked through
    // this helper.
    return std::string("* ") + GoodnessOfFitStatisticName(i) + " S=" + pair(S) +
           " P=" + (s.notComputed[i] ? std::string("не вычислена") : pair(P));
}

// Both the scale, starting at 1, and the threshold, starting at 0, are marked as estimated. That
// is why a test counting every estimated parameter reports r=2 for this law.
std::unique_ptr<Distribution> ShiftedExponential() { return std::make_unique<DShift>(new DScale(new D1(), 1, 1), 0, 1); }

}  // namespace

// Runs the driver on a normal law cut on the left, with the cut starting far below the data at -5.
// The driver has to move the cut to just under the smallest value, fit the other two parameters,
// and write both summaries in one go.
TEST(EstimateTestAndPlot, TruncationPointIsFixedAndBothSummariesGoToTheResultsFile) {
    RunScope run;
    GlobalOptions.IdentGraph = 0;
    auto sample = NamedExact("drv_cut.dat", kTwenty);
    DLeft law(Normal(9, 2).release(), -5, 1);
    ASSERT_EQ(law.GetParameterKind(2), kLeftCutKind);
    StatOpt o = Options(0, 0);
    auto stat = MakeStat(*sample, law, o);
    stat->EstimateTestAndPlot();

    // 6.2 - 0.002 (12.68 - 6.2)
    EXPECT_DOUBLE_EQ(law.GetParameter(2), 6.18704);
    // The cut's flag is off after the run, so it isn't counted as estimated. The expected r=2
    // below stands for the shift and the scale alone.
    EXPECT_EQ(law.GetEstimated(2), 0);
    EXPECT_EQ(stat->sample, sample.get());
    EXPECT_TRUE(run.Ui().fits.empty());

    // The description is taken after the run, because it has to show the fitted parameters and the
    // moved cut, not the starting ones.
    std::string expected = "\n# Результаты оценивания параметров распределения:\n" + law.GetDescription(0) +
                           "\nМетод максимального правдоподобия\nОценка по вероятностям интервалов\n\nРезультаты проверки согласия: k=7, r=2\n";
    // A statistic with zero weight gets no line. The others come in index order, and the
    // comparison below covers the whole text, so an extra, missing or reordered line fails it.
    for (int i = 0; i < Stat::kStatistics; ++i)
        if (stat->W[i] != 0) expected += FitLine(*stat, i) + "\n";
    EXPECT_EQ(Results(*sample), expected);
}

// With fixed set, method 0 leaves the threshold at its starting value and the test counts one
// parameter. Method 2 still moves the threshold, yet the test leaves it out of r. With fixed at 0,
// both methods estimate it and count it, giving r=2.
TEST(EstimateTestAndPlot, FixedHoldsTheThresholdOutOfTheEstimateOrOutOfTheTest) {
    RunScope run;
    GlobalOptions.IdentGraph = 0;
    std::vector<double> values;
    // Moving the values down by 6 brings them close to the law's starting threshold of 0; 6.2, for
    // example, becomes about 0.2.
    for (double v : kTwenty) values.push_back(v - 6);
    const struct {
        int method;
        int fixed;
        bool keepsStart;  // the threshold stays at its starting value
        int r;            // in the fit summary
    } cases[] = {{0, 1, true, 1}, {0, 0, false, 2}, {2, 1, false, 1}, {2, 0, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " fixed " << c.fixed);
        auto sample = NamedExact("drv_fixed.dat", values);
        StatOpt o = Options(c.method, 0);
        o.fixed = c.fixed;
        auto law = ShiftedExponential();
        const int shift = IndexOfKind(*law, kLowerThresholdKind);
        ASSERT_GE(shift, 0);
        ASSERT_NE(law->GetDomainKind(), kRealLine);
        // A second, identical law receives just the starting approximation, which gives the
        // threshold the driver should start from. The temporary Stat is gone after the statement,
        // but its result stays in the law.
        auto start = ShiftedExponential();
        MakeStat(*sample, *start, o)->InitialApproximation();

        auto stat = MakeStat(*sample, *law, o);
        stat->EstimateTestAndPlot();
        // A threshold held out of the fit has to match exactly, since no search step may touch it.
        // An estimated one must differ by more than rounding could explain.
        if (c.keepsStart)
            EXPECT_EQ(law->GetParameter(shift), start->GetParameter(shift));
        else
            EXPECT_GT(std::fabs(law->GetParameter(shift) - start->GetParameter(shift)), 1e-6);
        EXPECT_NE(Results(*sample).find("Результаты проверки согласия: k=7, r=" + std::to_string(c.r) + "\n"),
                  std::string::npos);
        // Holding the threshold lasts no longer than the call: its flag reads 1 again in all four
        // cases, unlike that of the truncation point in the test above.
        EXPECT_EQ(law->GetEstimated(shift), 1);
    }
}

// With robust set, the fit uses group counts in place of the values, while the Stat must point at
// the caller's sample again afterwards and the report goes to that sample's results. The fit is
// then repeated directly on the same groups and compared.
TEST(EstimateTestAndPlot, GroupedEstimationFitsTheGroupedSampleAndReportsOnTheOwnOne) {
    RunScope run;
    GlobalOptions.IdentGraph = 0;
    auto sample = NamedExact("drv_grouped.dat", kTwenty);
    StatOpt o = Options(0, 0);
    o.robust = 1;
    auto law = Normal(9, 2);
    auto stat = MakeStat(*sample, *law, o);
    stat->EstimateTestAndPlot();
    EXPECT_EQ(stat->sample, sample.get());
    EXPECT_EQ(stat->Groups(), 7);
    EXPECT_NE(Results(*sample).find("\nМетод максимального правдоподобия по группированной выборке\n"),
              std::string::npos);

    // The same fit from the grouped sample itself; equal-frequency boundaries
    // are the sample's quantiles both while estimating and while testing.
    Sample grouped(stat->Boundaries(), stat->Frequencies(), stat->Groups());
    // This sample already consists of groups, so the direct fit runs with robust off. It also
    // starts from another point than the first fit, hence a tolerance of 1e-5 and not equality.
    o.robust = 0;
    auto direct = Normal(9.367, 1.5222);
    MakeStat(grouped, *direct, o)->Estimate();
    EXPECT_NEAR(law->GetParameter(esttest::kShift), direct->GetParameter(esttest::kShift), 1e-5);
    EXPECT_NEAR(law->GetParameter(esttest::kScale), direct->GetParameter(esttest::kScale), 1e-5);
    // Not the exact-data estimates (numpy: mean 9.367, population sd 1.5222).
    EXPECT_GT(std::fabs(law->GetParameter(esttest::kScale) - 1.5222223884833648), 1e-3);
}

TEST(EstimateTestAndPlot, BetaLawsAreTestedWithEqualFrequenciesAndTheGraphFollowsTheOption) {
    RunScope run;
    std::vector<double> unit;
    // Maps the data into the unit interval, where the beta law lives: 6.2 goes to about 0.029 and
    // 12.68 to about 0.954.
    for (double v : kTwenty) unit.push_back((v - 6) / 7);
    auto sample = NamedExact("drv_beta.dat", unit);
    // Seven groups have six inner boundaries, so six sample quantiles are enough to compare them
    // all.
    double quantiles[6];
    sample->FillQuantiles(quantiles, 6);

    for (int graph : {0, 1}) {
        SCOPED_TRACE(graph);
        GlobalOptions.IdentGraph = graph;
        run.Ui().Reset();
        StatOpt o = Options(0, 0);
        o.gr_type = 2;
        D20 beta(2, 1, 3, 1);
        auto stat = MakeStat(*sample, beta, o);
        stat->EstimateTestAndPlot();
        EXPECT_EQ(stat->groupType, 2);
        for (int j = 0; j < 6; ++j) EXPECT_EQ(stat->Boundaries()[j], quantiles[j]);
        // The option doubles as the expected count: 0 means no fit was drawn, 1 means one. The
        // assertion also guards the access to the first element below.
        ASSERT_EQ(run.Ui().fits.size(), static_cast<std::size_t>(graph));
        if (graph) {
            EXPECT_EQ(run.Ui().fits[0].sample, sample.get());
            EXPECT_FALSE(run.Ui().fits[0].lawIntervals);
        }

        // Another law keeps the equiprobable grouping of the law and draws
        // with the law's intervals.
        run.Ui().Reset();
        // The reset before this second run matters when graph is 1: the beta fit has already been
        // recorded, and the count expected below is again one.
        auto normal = Normal(0.5, 0.3);
        auto normalStat = MakeStat(*sample, *normal, o);
        normalStat->EstimateTestAndPlot();
        // The third inner boundary has three of the seven groups below it, so it is the 3/7
        // quantile, about 0.43, of the law as fitted, not of the starting law.
        EXPECT_NEAR(normalStat->Boundaries()[2], normal->Quantile(3.0 / 7), 1e-9);
        ASSERT_EQ(run.Ui().fits.size(), static_cast<std::size_t>(graph));
        if (graph) {
            EXPECT_TRUE(run.Ui().fits[0].lawIntervals);
        }
    }
}

TEST(EstimateTestAndPlot, IntervalDataGiveBracketedPairsAndTheirIntervalEstimates) {
    RunScope run;
    GlobalOptions.IdentGraph = 0;
    std::vector<Observation> records;
    // Each value becomes an interval of width 0.5 around itself, so 6.2 turns into 5.95 to 6.45.
    // Records are numbered from 1.
    for (std::size_t i = 0; i < kTwenty.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), kTwenty[i] - 0.25, kTwenty[i] + 0.25, 1);
    auto sample = Named("drv_interval.dat", records, SampleType::Segment);
    StatOpt o = Options(0, 1);
    // Two statistics keep a weight, which fixes the report at nine lines: a blank one, the
    // heading, the law, the method, the point type, another blank, the test heading and the two
    // fit lines.
    for (double& w : o.W) w = 0;
    o.W[2] = 1;
    o.W[4] = 1;
    auto law = Normal(9, 2);
    auto stat = MakeStat(*sample, *law, o);
    stat->EstimateTestAndPlot();
    const std::vector<std::string> lines = Lines(Results(*sample));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], "Оценка по серединам интервалов");
    EXPECT_EQ(lines[7], FitLine(*stat, 2));
    EXPECT_EQ(lines[8], FitLine(*stat, 4));
    // This is a prefix test. The opening bracket shows that the two ends of the statistic differ,
    // which a comparison with the helper's own output wouldn't prove.
    EXPECT_EQ(lines[7].rfind("* Колмогорова S=[", 0), 0u);

    // Interval estimation lists each parameter's interval and no point type.
    auto intervalSample = Named("drv_interval2.dat", records, SampleType::Segment);
    o.est_type = 1;
    auto law2 = Normal(9, 2);
    auto stat2 = MakeStat(*intervalSample, *law2, o);
    stat2->EstimateTestAndPlot();
    const std::vector<std::string> lines2 = Lines(Results(*intervalSample));
    ASSERT_GE(lines2.size(), 6u);
    // The parameter intervals follow the law's description, from index 3 on, and push the method's
    // name to index 5. A blank line comes right after it, where the point type would otherwise
    // stand.
    for (int i = 0; i < 2; ++i) {
        const double a = stat2->lowerEnds[static_cast<std::size_t>(i)], b = stat2->upperEnds[static_cast<std::size_t>(i)];
        char line[200];
        std::snprintf(line, sizeof line, "t[%d] = [%8.5g,%8.5g], длина %8.5g", i, a, b, b - a);
        EXPECT_EQ(lines2[3 + static_cast<std::size_t>(i)], line);
        EXPECT_LT(a, b);
    }
    EXPECT_EQ(lines2[5], "Метод максимального правдоподобия");
    EXPECT_EQ(lines2[6], "");
}

// A fit stopped on the iteration limit says so under the estimate; the
// statistics a censored sample leaves without a value, and the open ends of
// the interval ones, are words, not numbers.
TEST(EstimateTestAndPlot, TheSummariesSayWhatIsNotAValue) {
    RunScope run;
    GlobalOptions.IdentGraph = 0;
    MaxIterationScope few(3);
    auto sample = Named("drv_lung.dat", lungdata::Records(), lungdata::kType);
    DScale law(new D14(1, 1), 1, 1);
    StatOpt o;  // the program's defaults
    for (double& w : o.W) w = 1;  // Rényi too
    auto stat = MakeStat(*sample, law, o);
    stat->EstimateTestAndPlot();
    EXPECT_TRUE(stat->notConverged);
    const std::string text = Results(*sample);
    EXPECT_NE(text.find("\nВнимание: оценка не сошлась за 3 итерации\n"), std::string::npos) << text;
    // Rényi's statistic is one of samples censored at a fixed point.
    EXPECT_NE(text.find("* Реньи S=не вычислена P=не вычислена\n"), std::string::npos) << text;
    // Open ends are stored as 1e100. Printed in short form that ends in e+100, and written out in
    // full it holds a long run of zeros, so the two searches cover both ways it could slip into
    // the text.
    EXPECT_EQ(text.find("e+100"), std::string::npos) << text;
    EXPECT_EQ(text.find("00000000000"), std::string::npos) << text;
    // With the limit back at 100 the fit converges and nothing is said.
    GlobalOptions.MaxIteration = 100;
    auto again = Named("drv_lung.dat", lungdata::Records(), lungdata::kType);
    // A new law makes the second fit start from 1 and 1 again and not from the point where the
    // three iterations left the first one.
    DScale fresh(new D14(1, 1), 1, 1);
    auto stat2 = MakeStat(*again, fresh, o);
    stat2->EstimateTestAndPlot();
    EXPECT_FALSE(stat2->notConverged);
    EXPECT_EQ(Results(*again).find("не сошлась"), std::string::npos);
}

// A fit that ends where the objective cannot be had gives no estimate: the
// summary says why in place of the law, no fit is tested, and the graph is
// not drawn. A group from 0 has no positive smallest log-normal density.
TEST(EstimateTestAndPlot, AFitAtNoPossiblePointIsNotGivenAsAnEstimate) {
    RunScope run;
    // The graph is switched on here, so the empty list of fits at the end results from the failed
    // estimate and not from the option.
    GlobalOptions.IdentGraph = 1;
    auto sample = Named("drv_zero.dat", {Observation(1, 0, 10, 5), Observation(2, 10, 20, 9), Observation(3, 20, 40, 4)},
                        3);
    // A log-normal density is zero at 0 whatever the parameters are, so the group from 0 to 10
    // spoils the objective at every point and no better start would help.
    DLn law(Normal(0, 1).release());
    StatOpt o = Options(0, 3);
    auto stat = MakeStat(*sample, law, o);
    stat->EstimateTestAndPlot();
    EXPECT_TRUE(stat->estimateFailed);
    const std::string text = Results(*sample);
    EXPECT_NE(text.find("# Результаты оценивания параметров распределения:\nОценки не найдены.\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\nВнимание: оценка не сошлась: в найденной точке"), std::string::npos) << text;
    EXPECT_EQ(text.find("Результаты проверки согласия"), std::string::npos) << text;
    EXPECT_EQ(text.find("e+100"), std::string::npos) << text;
    EXPECT_TRUE(run.Ui().fits.empty());
}
