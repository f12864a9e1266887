// The direction-search and one-parameter maximisers on a known smooth
// objective and on likelihoods with closed-form or reference maxima.

#include "core/GuiThread.h"
#include "core/SmallNumerics.h"
#include "samples/Maximizers.h"
#include "tests/samples/EstimationTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <atomic>
#include <thread>

using namespace esttest;
using sampletest::ExactRecords;
using sampletest::Rec;

namespace {

// Concave, not separable, with a quartic term; the maximum 0 is at (1, -2).
double Smooth(const std::vector<double>& p) {
    const double a = p[0] - 1;
    const double b = p[1] + 2;
    return -a * a - 3 * b * b + a * b - 0.1 * a * a * a * a;
}

std::unique_ptr<Sample> AnySample() { return MakeSample(ExactRecords({1, 2, 3}), 0); }

TEST(MaximizeObjective, FindsTheMaximumOfASmoothObjectiveByEveryDirectionRuleFromSeveralStarts) {
    auto sample = AnySample();
    const std::vector<std::vector<double>> starts = {{0, 0}, {4, -7}, {-3, 2.5}};
    for (int rule = 0; rule <= 5; ++rule) {
        for (const auto& start : starts) {
            SCOPED_TRACE(testing::Message() << "rule " << rule << " from " << start[0] << "," << start[1]);
            FreeLaw law(start);
            FunctionCriterion criterion(Smooth);
            const double f = MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 1, rule));
            EXPECT_NEAR(law.values[0], 1, 1e-4);
            EXPECT_NEAR(law.values[1], -2, 1e-4);
            EXPECT_GT(f, -1e-8);
            EXPECT_EQ(f, Smooth(law.values));  // the value returned is the law's
        }
    }
}

TEST(MaximizeObjective, LikelihoodFitsMatchTheClosedFormAndSurvreg) {
    // Closed form for exact data (numpy: weighted mean and biased SD).
    auto exact = MakeSample(ExactRecords({1.2, 2.5, 3.1, 4.8, 0.7, 2.2}, {1, 2, 1, 3, 1, 2}), 0);
    // R survival: survreg(Surv(left, right, type = "interval2") ~ 1, dist = "gaussian", weights = w,
    // control = survreg.control(rel.tolerance = 1e-14)): 1.42396776415956, 1.33497048636204.
    auto censored = MakeSample({Rec(1.0, 1.0, 2), Rec(0.5, 2.0, 3), Rec(-1e100, -0.5, 1), Rec(3.0, 1e100, 2),
                                Rec(2.0, 2.5, 1), Rec(1.7, 1.7, 1), Rec(-0.3, 1.1, 2), Rec(2.9, 2.9, 1),
                                Rec(0.1, 0.1, 1)});
    const struct {
        const Sample* sample;
        double mean, sd;
    } fits[] = {{exact.get(), 2.88, 1.4105318146004364}, {censored.get(), 1.42396776415956, 1.33497048636204}};
    for (const auto& fit : fits) {
        for (int approx = 0; approx <= 1; ++approx) {
            for (int rule : {3, 4, 5}) {
                SCOPED_TRACE(testing::Message() << "mean " << fit.mean << " approx " << approx << " rule " << rule);
                auto law = Normal(0, 1);
                const StatOpt o = Options(0, 0, approx, rule);
                const double f = MaximizeObjective(2, *fit.sample, *law, nullptr, o);
                // The search stops once a step gains less than epsf; forward-difference
                // gradients, biased by about H h / 2, stop it sooner.
                const double tolerance = approx ? 1e-4 : 5e-6;
                EXPECT_NEAR(law->GetParameter(kShift), fit.mean, tolerance);
                EXPECT_NEAR(law->GetParameter(kScale), fit.sd, tolerance);
                EXPECT_EQ(f, LogLikelihood(*fit.sample, *law, o));
            }
        }
    }
}

TEST(MaximizeObjective, CoordinateRuleMovesTheEstimatedCoordinatesInTurn) {
    auto sample = AnySample();
    // Parameter 0 is fixed: the first move is along parameter 1, the second along 2.
    auto objective = [](const std::vector<double>& p) {
        return -(p[0] - 5) * (p[0] - 5) - (p[1] - 1) * (p[1] - 1) - (p[2] + 1) * (p[2] + 1);
    };
    for (int iterations = 1; iterations <= 3; ++iterations) {
        SCOPED_TRACE(iterations);
        MaxIterationScope limit(iterations);
        FreeLaw law({0, 0, 0});
        law.flags[0] = 0;
        FunctionCriterion criterion(objective);
        MaximizeObjective(3, *sample, law, &criterion, Options(2, 0, 1, 1));
        EXPECT_EQ(law.values[0], 0);
        EXPECT_NEAR(law.values[1], 1, 1e-6);
        if (iterations == 1)
            EXPECT_EQ(law.values[2], 0);
        else
            EXPECT_NEAR(law.values[2], -1, 1e-6);
    }
}

TEST(MaximizeObjective, GradientRulesStartAlongTheGradient) {
    auto sample = AnySample();
    MaxIterationScope limit(1);
    for (int rule : {3, 4, 5}) {
        SCOPED_TRACE(rule);
        FreeLaw law({3, 0});
        FunctionCriterion criterion(Smooth);
        MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 1, rule));
        // The gradient of Smooth at (3, 0): (-2a + b - 0.4a^3, -6b + a) with a = 2, b = 2. The search
        // runs on the parameters over their starting scales 2 and 1 (powers of two at or below 3
        // and 1 for 0), so that its gradient in the law's units is (4 g0, g1).
        const double g0 = 4 * (-4 + 2 - 3.2), g1 = -12 + 2;
        const double dx = law.values[0] - 3, dy = law.values[1];
        EXPECT_GT(dx * g0 + dy * g1, 0);
        // Parallel up to the forward differences' error in the gradient.
        EXPECT_NEAR(dx * g1 - dy * g0, 0, 1e-4 * std::hypot(dx, dy) * std::hypot(g0, g1));
    }
}

// With two estimated parameters, iterations 1 and 3 restart along the
// gradient and iteration 2 takes a conjugate direction.
TEST(MaximizeObjective, ConjugateRulesRestartWithTheGradientEveryNEstIterations) {
    auto sample = AnySample();
    auto pointAfter = [&](int iterations, int rule) {
        MaxIterationScope limit(iterations);
        FreeLaw law({4, -7});
        FunctionCriterion criterion(Smooth);
        MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 1, rule));
        return law.values;
    };
    auto gradientAt = [&](const std::vector<double>& p) {
        FreeLaw law(p);
        FunctionCriterion criterion(Smooth);
        return std::vector<double>{ObjectiveDerivative(0, *sample, law, &criterion, Options(2, 0, 1)),
                                   ObjectiveDerivative(1, *sample, law, &criterion, Options(2, 0, 1))};
    };
    // |sin| of the angle between the move from p to q and the gradient at p.
    auto sine = [&](const std::vector<double>& p, const std::vector<double>& q) {
        const std::vector<double> g = gradientAt(p);
        const double dx = q[0] - p[0], dy = q[1] - p[1];
        return std::fabs(dx * g[1] - dy * g[0]) / (std::hypot(dx, dy) * std::hypot(g[0], g[1]));
    };
    for (int rule : {4, 5}) {
        SCOPED_TRACE(rule);
        const std::vector<double> p1 = pointAfter(1, rule), p2 = pointAfter(2, rule), p3 = pointAfter(3, rule);
        EXPECT_GT(sine(p1, p2), 1e-3);
        EXPECT_LT(sine(p2, p3), 1e-9);
    }
}

TEST(MaximizeObjective, AtTheMaximumEveryProbeFailsAndTheLawStays) {
    auto sample = AnySample();
    for (int rule = 0; rule <= 5; ++rule) {
        SCOPED_TRACE(rule);
        FreeLaw law({1, -2});
        FunctionCriterion criterion(Smooth);
        EXPECT_EQ(MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 1, rule)), 0);
        EXPECT_EQ(law.values, (std::vector<double>{1, -2}));
    }
}

TEST(MaximizeObjective, InvalidPointsAreNeverEvaluated) {
    auto sample = AnySample();
    for (int rule = 0; rule <= 5; ++rule) {
        SCOPED_TRACE(rule);
        FreeLaw law({3, 3});
        law.valid = [](int, double v) { return v >= 0; };
        // The unconstrained maximum (-1, 2) lies outside: the search presses against p0 = 0.
        FunctionCriterion criterion([](const std::vector<double>& p) {
            return -(p[0] + 1) * (p[0] + 1) - (p[1] - 2) * (p[1] - 2);
        });
        MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 0, rule));
        EXPECT_TRUE(criterion.allValid);
        EXPECT_GE(law.values[0], 0);
        EXPECT_LT(law.values[0], 0.05);
        EXPECT_NEAR(law.values[1], 2, 0.05);
    }
}

TEST(MaximizeObjective, NothingEstimatedGivesTheObjectiveAndTheGroupingReachesTheCriterion) {
    auto sample = AnySample();
    FreeLaw law({3, 0});
    law.flags = {0, 0};
    FunctionCriterion criterion(Smooth);
    const GroupingSettings* grouping = reinterpret_cast<const GroupingSettings*>(&law);  // only passed on
    EXPECT_EQ(MaximizeObjective(2, *sample, law, &criterion, Options(2), grouping), Smooth({3, 0}));
    EXPECT_EQ(law.values, (std::vector<double>{3, 0}));
    law.flags = {1, 1};
    MaximizeObjective(2, *sample, law, &criterion, Options(2), grouping);
    EXPECT_EQ(criterion.lastGrouping, grouping);
}

// Random directions come from a generator of the call: a call repeats
// itself bit for bit while other threads draw from the shared generator,
// and leaves that generator alone.
TEST(MaximizeObjective, RandomDirectionsAreRepeatableAndPrivateToTheCall) {
    auto sample = AnySample();
    auto run = [&] {
        FreeLaw law({4, -7});
        FunctionCriterion criterion(Smooth);
        MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 1, 0));
        return law.values;
    };
    SeedRandom(77);
    const int first = RandomInt15();
    SeedRandom(77);
    const std::vector<double> alone = run();
    EXPECT_EQ(RandomInt15(), first);

    std::atomic<bool> stop{false};
    std::thread noise([&] {
        while (!stop) RandomInt15();
    });
    std::vector<double> concurrent[2];
    std::thread a([&] { concurrent[0] = run(); });
    std::thread b([&] { concurrent[1] = run(); });
    a.join();
    b.join();
    stop = true;
    noise.join();
    EXPECT_EQ(concurrent[0], alone);
    EXPECT_EQ(concurrent[1], alone);
}

// A concave objective in one parameter with its maximum at `top`.
FunctionCriterion Parabola(double top) {
    return FunctionCriterion([top](const std::vector<double>& p) { return -(p[0] - top) * (p[0] - top) + 3; });
}

TEST(MaximizeOneParameter, BracketsAMaximumFiveBelowTheStartAndRefinesByNewton) {
    auto sample = AnySample();
    FreeLaw law({2, 0});
    FunctionCriterion criterion = Parabola(-3);
    const double f = MaximizeOneParameter(*sample, law, 0, &criterion, Options(2, 0, 1));
    // Central differences of a parabola are exact: Newton lands on the maximum.
    EXPECT_NEAR(law.values[0], -3, 2e-7);  // the search ends once F gains < epsf
    EXPECT_EQ(f, 3 - (law.values[0] + 3) * (law.values[0] + 3));
    // The downward walk: steps 0.001, 0.002, 0.004, ... from the start.
    ASSERT_GE(criterion.points.size(), 4u);
    EXPECT_EQ(criterion.points[1][0], 2 - 0.001);
    EXPECT_EQ(criterion.points[2][0], 2 - 0.001 - 0.002);
    EXPECT_EQ(criterion.points[3][0], 2 - 0.001 - 0.002 - 0.004);
}

TEST(MaximizeOneParameter, AStartAtTheMaximumIsBracketedByTheFirstStepEachWay) {
    auto sample = AnySample();
    FreeLaw law({1.5});
    FunctionCriterion criterion = Parabola(1.5);
    MaximizeOneParameter(*sample, law, 0, &criterion, Options(2, 0, 1));
    ASSERT_GE(criterion.points.size(), 3u);
    EXPECT_EQ(criterion.points[1][0], 1.5 - 0.001);
    EXPECT_EQ(criterion.points[2][0], 1.5 + 0.001);
    EXPECT_NEAR(law.values[0], 1.5, 1e-9);
    for (const auto& p : criterion.points) {
        EXPECT_GE(p[0], 1.5 - 0.001);
        EXPECT_LE(p[0], 1.5 + 0.001);
    }
}

TEST(MaximizeOneParameter, OneIterationGivesBackTheStart) {
    auto sample = AnySample();
    MaxIterationScope limit(1);
    for (double top : {-3.0, 2.0, 7.0}) {
        FreeLaw law({2});
        FunctionCriterion criterion = Parabola(top);
        const double f0 = 3 - (2 - top) * (2 - top);
        EXPECT_EQ(MaximizeOneParameter(*sample, law, 0, &criterion, Options(2, 0, 1)), f0) << top;
        EXPECT_EQ(law.values[0], 2);
    }
}

TEST(MaximizeOneParameter, AnInvalidStartReturnsAtOnce) {
    auto sample = AnySample();
    // Parameter 1, fixed, is out of range: halving towards the start could never make a point valid.
    FreeLaw law({2, -1});
    law.flags[1] = 0;
    law.valid = [](int i, double v) { return i == 0 || v > 0; };
    FunctionCriterion criterion = Parabola(-3);
    EXPECT_EQ(MaximizeOneParameter(*sample, law, 0, &criterion, Options(2, 0, 1)), 0);
    EXPECT_TRUE(criterion.points.empty());
    EXPECT_EQ(law.values, (std::vector<double>{2, -1}));
}

TEST(MaximizeOneParameter, TrialPointsArePulledBackIntoTheValidRange) {
    auto sample = AnySample();
    FreeLaw law({2});
    law.valid = [](int, double v) { return v >= 0; };
    FunctionCriterion criterion = Parabola(-1);
    MaximizeOneParameter(*sample, law, 0, &criterion, Options(2, 0, 1));
    EXPECT_GE(law.values[0], 0);
    EXPECT_LT(law.values[0], 1e-3);
    // Only the numeric derivatives, which step 1e-4 each way unchecked, reach below 0.
    for (const auto& p : criterion.points) EXPECT_GE(p[0], -2e-4);
}

TEST(MaximizeOneParameter, NormalMeanWithTheScaleFixedIsTheWeightedMean) {
    auto sample = MakeSample(ExactRecords({1.2, 2.5, 3.1, 4.8, 0.7, 2.2}, {1, 2, 1, 3, 1, 2}), 0);
    for (int approx = 0; approx <= 1; ++approx) {
        auto law = Normal(10, 1.3);
        law->SetEstimated(kScale, 0);
        const double f = MaximizeOneParameter(*sample, *law, kShift, nullptr, Options(0, 0, approx));
        // Forward differences stop about h/2 = 5e-5 short (see above).
        EXPECT_NEAR(law->GetParameter(kShift), 2.88, approx ? 1e-4 : 1e-9) << approx;
        EXPECT_EQ(law->GetParameter(kScale), 1.3);
        EXPECT_EQ(f, LogLikelihood(*sample, *law, Options(0)));
    }
}

}  // namespace

TEST(SearchCore, NotConvergedTextAgreesWithItsNumber) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{1, "оценка не сошлась за 1 итерацию"},    {3, "оценка не сошлась за 3 итерации"},
                 {11, "оценка не сошлась за 11 итераций"},  {22, "оценка не сошлась за 22 итерации"},
                 {100, "оценка не сошлась за 100 итераций"}, {0, "оценка не сошлась за 0 итераций"}};
    for (const auto& c : cases) EXPECT_EQ(NotConvergedText(c.n), c.text);
}

// How a search ended comes back with it: the iteration limit, a stop asked
// of the thread's task (polled before the first iteration, so the law does
// not move), and a start where the objective cannot be had.
TEST(MaximizeObjective, TheSearchSaysHowItEnded) {
    auto sample = AnySample();
    {
        MaxIterationScope limit(2);
        FreeLaw law({4, -7});
        FunctionCriterion criterion(Smooth);
        SearchOutcome outcome;
        MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 1, 4), nullptr, &outcome);
        EXPECT_EQ(outcome.exit, SearchExit::IterationLimit);
        EXPECT_EQ(outcome.iterations, 2);
        EXPECT_EQ(outcome.Problem(), "оценка не сошлась за 2 итерации");
    }
    {
        FreeLaw law({4, -7});
        FunctionCriterion criterion(Smooth);
        SearchOutcome outcome;
        const GuiWaitStopCheck stop([] { return true; });
        MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 1, 4), nullptr, &outcome);
        EXPECT_EQ(outcome.exit, SearchExit::Stopped);
        EXPECT_EQ(law.values, (std::vector<double>{4, -7}));
        EXPECT_EQ(outcome.Problem(), "оценка не сошлась: поиск остановлен");
        law.values = {2, 0};
        MaximizeOneParameter(*sample, law, 0, &criterion, Options(2, 0, 1), &outcome);
        EXPECT_EQ(outcome.exit, SearchExit::Stopped);
        EXPECT_EQ(law.values[0], 2);
    }
    {
        FreeLaw law({4, -7});
        FunctionCriterion criterion([](const std::vector<double>&) { return -1e100; });
        SearchOutcome outcome;
        MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 1, 4), nullptr, &outcome);
        EXPECT_TRUE(outcome.Impossible());
        EXPECT_NE(outcome.Problem().find("оценка не сошлась"), std::string::npos);
    }
    {
        FreeLaw law({4, -7});
        FunctionCriterion criterion(Smooth);
        SearchOutcome outcome;
        MaximizeObjective(2, *sample, law, &criterion, Options(2, 0, 1, 4), nullptr, &outcome);
        EXPECT_EQ(outcome.Problem(), "");
        EXPECT_NEAR(law.values[0], 1, 1e-5);
    }
}
