// The criteria of time-series models: Dickey-Fuller against R's lm and
// statsmodels' OLS (time_series_reference.R and .py beside this file), the
// inputs that give -1e100, the smallest sample size, the registered model
// left alone, names and clones, the settings check, and threads that give
// what a sequential run gives.

#include "core/Exceptions.h"
#include "criteria/framework/TestManager.h"
#include "models/statistics/AbbeLinnik.h"
#include "models/statistics/CoxStuart.h"
#include "models/statistics/DickeyFuller.h"
#include "models/statistics/FosterStuart.h"
#include "tests/models/statistics/ModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace modeltest;

// Runs the eight time-series criteria through their common calling form: a current model is
// registered, a request carries sizes and noise samples, and Statistic returns one number or
// kNoStatistic. The tests build fresh criteria by name and compare their values with reference
// numbers, with the underlying functions called directly, or with a second run. The position in
// this table is shared state: positions 0 and 1 are the Dickey-Fuller pair, which also need a
// method and a parameter number, while 2 to 7 judge the series alone. Reordering it would break
// the index tests below.
const char* const kNames[] = {"Statistic_DF1",         "Statistic_TStatDF",       "Statistic_AbbeLinnik",
                              "Statistic_AbbeLinnikApprox", "Statistic_FosterStuartM", "Statistic_FosterStuartD",
                              "Statistic_CoxStuartM",  "Statistic_CoxStuartD"};
// Same order as kNames; the names test compares the two entry by entry.
const char* const kCaptions[] = {"Тест Дики-Фуллера 1",
                                 "Тест Дики-Фуллера 2 (t статистика)",
                                 "Критерий Аббе-Линника",
                                 "Критерий Аббе-Линника (аппроксимация)",
                                 "Критерий Фостера-Стюарта (средних)",
                                 "Критерий Фостера-Стюарта (дисперсий)",
                                 "Критерий Кокс-Стюарта (средних)",
                                 "Критерий Кокс-Стюарта (дисперсий)"};

// Fresh instances on each call, in the order of kNames, so an index into the result means the same
// criterion as an index into the tables. The caller owns them.
std::vector<std::unique_ptr<CriterionBase>> AllEight() {
    std::vector<std::unique_ptr<CriterionBase>> all;
    for (const char* name : kNames) all.emplace_back(TestManager::Instance()->CreateByName(name));
    return all;
}

// y_t = a y_(t-1) + u_t with a = 1; with a trend also c z_t, c = 0, z = t / 10.
std::unique_ptr<TSM> UnitRoot(bool trend) {
    // The trend coefficient comes first in the parameter vector, so the lag is parameter 2 with a
    // trend and parameter 1 without. The order and trend are set first because they decide how
    // many values SetParameters gets.
    auto m = std::make_unique<TSM>();
    m->IncreaseOrder();
    if (trend) m->SetTrend("t/10");
    m->SetParameters(trend ? std::vector<double>{0.0, 1.0} : std::vector<double>{1.0});
    return m;
}

// A complete request that satisfies all eight criteria; tests then replace or remove one entry to
// see its effect. The parameter number counts from 1.
std::unique_ptr<ParametersSet> DickeyFullerRequest(std::vector<int> sizes, std::vector<double> noise, int parameter) {
    auto request = Request(std::move(sizes), {std::move(noise)});
    request->Set(NewParameterString("method", "M_OLS"));
    request->Set(NewParameterInt("num_param", parameter));
    return request;
}

// The walk y = cumsum(u): with a = 1 its noise is u itself.
TEST(DickeyFuller, AgreesWithRAndStatsmodels) {
    // A NaN in df1 marks a row with no DF1 reference value; the t statistic is compared in each
    // row.
    struct Case {
        const char* what;
        bool trend;
        int parameter;
        double df1, t;
    };
    // R summary(lm(...)); statsmodels agrees to 2e-15 relative.
    const Case cases[] = {
        {"no trend, the lag", false, 1, -20.692586573321666, -3.4939827942316417},
        {"trend, the lag", true, 2, -21.036961128493754, -3.4757867659795609},
        {"trend, its coefficient", true, 1, std::nan(""), -0.34030273246926346},
    };
    for (const Case& c : cases) {
        CurrentSeries current(UnitRoot(c.trend));
        const Snapshot before(*current);
        // Both methods are held to the same reference t, so the two-stage estimate must coincide
        // with least squares on this model.
        for (const char* method : {"M_OLS", "M_2SLS"}) {
            auto request = DickeyFullerRequest({60}, Noise1(60), c.parameter);
            request->Set(NewParameterString("method", method));
            const double df1 = Statistic_DF1().Statistic(request.get());
            const double t = Statistic_TStatDF().Statistic(request.get());
            // The guard is needed because a comparison with NaN is false, so EXPECT_NEAR would
            // fail for the row that has no reference.
            if (!std::isnan(c.df1)) {
                EXPECT_NEAR(df1, c.df1, 1e-10 * std::fabs(c.df1)) << c.what;
            }
            EXPECT_NEAR(t, c.t, 1e-10 * std::fabs(c.t)) << c.what << ", " << method;
        }
        // Checked after both methods have run, so a change left behind by either of them shows.
        EXPECT_TRUE(Snapshot(*current) == before) << c.what << ": the model changed";
    }
}

TEST(DickeyFuller, RefusesWhatIsNotAParameterOrTooShort) {
    auto m = UnitRoot(true);
    // The exogenous values must exist before the series is simulated, since the trend model has a
    // regressor besides the lag.
    m->SimulateExogenous(2, nullptr, SEM::Progress::Silent);
    const std::vector<double> u = {0.5, -0.2};
    const std::span<const double> noise[] = {u};
    m->SimulateEndogenousFromSamples(std::span<const std::span<const double>>(noise), SEM::Progress::Silent);
    // n = q = 2: least squares fits exactly and leaves no degree of freedom.
    EXPECT_THROW(DickeyFullerT(*m, 2, 2, 0), ModelError);
    // The model has two parameters, lag and trend coefficient: 3 lies just above the valid range 1
    // .. 2, and 0 just below it.
    EXPECT_THROW(DickeyFullerDF1(*m, 2, 3, 0), ModelError);
    EXPECT_THROW(DickeyFullerDF1(*m, 2, 0, 0), ModelError);
}

// Each row starts from a valid setup and spoils one thing. The two flags separate faults that
// concern only the Dickey-Fuller pair, such as a missing method, from those that leave no series
// to judge at all.
TEST(TsmCriterionFrame, InputsThatGiveNoStatistic) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TSM>()> model;  // null: no current model
        // Applied to a finished request of 60 noise values; asking for 70 therefore exceeds the
        // sample.
        std::function<void(ParametersSet&)> change;
        bool dickeyFuller, others;  // which give a statistic
    };
    const auto none = [](ParametersSet&) {};
    const auto unitRoot = [] { return UnitRoot(false); };
    // Without lag or trend the model has no coefficient to test, yet the series still exists, so
    // the other six criteria keep their values.
    const auto order0 = [] { return std::make_unique<TSM>(); };
    const Case cases[] = {
        {"valid", unitRoot, none, true, true},
        {"no current model", nullptr, none, false, false},
        {"no sample in SamplesList", unitRoot,
         [](ParametersSet& r) { r.Set(new ParameterSamplesList("SamplesList", new std::vector<Sample*>)); }, false, false},
        {"no sampleVolumeList", unitRoot, [](ParametersSet& r) { r.Remove("sampleVolumeList"); }, false, false},
        {"no num_param", unitRoot, [](ParametersSet& r) { r.Remove("num_param"); }, false, true},
        {"no method", unitRoot, [](ParametersSet& r) { r.Remove("method"); }, false, true},
        {"num_param 0", unitRoot, [](ParametersSet& r) { r.Set(NewParameterInt("num_param", 0)); }, false, true},
        {"num_param 2 of one", unitRoot, [](ParametersSet& r) { r.Set(NewParameterInt("num_param", 2)); }, false, true},
        {"order 0 without trend: no parameter", order0, none, false, true},
        {"a sample shorter than n", unitRoot,
         [](ParametersSet& r) { r.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{70})); }, false,
         false},
    };
    for (const Case& c : cases) {
        // Stays empty when the row has no model, so the criteria then run with nothing registered.
        // It lives for one row only.
        std::unique_ptr<CurrentSeries> current;
        if (c.model) current = std::make_unique<CurrentSeries>(c.model());
        auto request = DickeyFullerRequest({60}, Noise1(60), 1);
        c.change(*request);
        auto all = AllEight();
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Positions 0 and 1 are the Dickey-Fuller pair.
            const bool expected = i < 2 ? c.dickeyFuller : c.others;
            const double s = all[i]->Statistic(request.get());
            EXPECT_EQ(s != kNoStatistic, expected) << c.what << ": " << kNames[i];
        }
    }
}

TEST(TsmCriterionFrame, UndefinedStatisticsOfTheSeries) {
    CurrentSeries current(std::make_unique<TSM>());  // y = u
    auto constant = Request({6}, {std::vector<double>(6, 2.0)});
    auto all = AllEight();
    EXPECT_EQ(all[2]->Statistic(constant.get()), kNoStatistic);  // S = 0
    EXPECT_EQ(all[3]->Statistic(constant.get()), kNoStatistic);
    // Equal values set no new maximum or minimum, so the difference of the record counts is 0, a
    // real result and not the missing-value mark.
    EXPECT_EQ(all[4]->Statistic(constant.get()), 0.0);
    // For six values the count of zero is compared with 6 * 6 / 8 = 4.5, and the variance is 6 *
    // 35 / 24 = 8.75.
    EXPECT_EQ(all[6]->Statistic(constant.get()), (0 - 4.5) / std::sqrt(8.75));
    auto single = Request({1}, {std::vector<double>{2.0}});
    // Starts at 2 because this request carries no method or parameter number for the first two.
    for (std::size_t i = 2; i < all.size(); ++i) {
        const double s = all[i]->Statistic(single.get());
        // Only the record counts are defined for one value.
        EXPECT_EQ(s == kNoStatistic, i != 4 && i != 5) << kNames[i];
    }
}

// n = min(200, 150, 180): with y = u each criterion judges the first 150 noise values.
TEST(TsmCriterionFrame, SmallestSizeAndSeriesGivenAsNoise) {
    std::vector<double> u;
    // The first sample is the longest, and its slow rise makes a cut at the wrong length likely to
    // change the values.
    for (int t = 1; t <= 200; ++t) u.push_back(std::sin(0.37 * t * t) + 0.01 * t);
    const std::vector<double> first(u.begin(), u.begin() + 150);
    CurrentSeries current(std::make_unique<TSM>());
    const Snapshot before(*current);
    // Three sizes but two samples: the smallest size, 150, sits in the middle, so taking the first
    // or last size would be noticed.
    auto request = Request({200, 150, 180}, {u, Noise1(200)});
    const double expected[] = {AbbeLinnikRatio(first), AbbeLinnikApproximation(AbbeLinnikRatio(first), 150),
                               FosterStuartMeans(first), FosterStuartVariances(first),
                               CoxStuartMeans(first),    CoxStuartVariances(first)};
    auto all = AllEight();
    // The expected values start with Abbe-Linnik, hence the shift by two. Equality is exact
    // because both sides should run the same arithmetic on the same 150 numbers.
    for (std::size_t i = 2; i < all.size(); ++i) EXPECT_EQ(all[i]->Statistic(request.get()), expected[i - 2]) << kNames[i];
    EXPECT_TRUE(Snapshot(*current) == before);
}

TEST(TsmCriterionFrame, NamesDeclaredParametersAndClones) {
    auto all = AllEight();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Stops the test here, since the following lines dereference the pointer.
        ASSERT_NE(all[i], nullptr) << kNames[i];
        EXPECT_EQ(all[i]->GetName(), kNames[i]);
        EXPECT_EQ(all[i]->info.name, kCaptions[i]);
        EXPECT_EQ(all[i]->info.filename, kCaptions[i]);
        EXPECT_EQ(all[i]->info.note, kCaptions[i]);
        EXPECT_EQ(all[i]->info.group, kCategoryTimeSeries);
        EXPECT_THROW(all[i]->CriticalRegionKind(), IllegalOperationException);
        // The Dickey-Fuller pair declares the method and the parameter number; the rest declare
        // nothing.
        EXPECT_EQ(all[i]->declaredParameters.Size(), i < 2 ? 2u : 0u) << kNames[i];
    }
    Statistic_DF1 df1;
    EXPECT_EQ(df1.declaredParameters.Get("method")->GetString(), "M_OLS");
    df1.declaredParameters.Set(NewParameterInt("num_param", 2));
    std::unique_ptr<CriterionBase> clone(df1.Clone());
    // The original was set to 2 just before, yet the clone reads 0: a clone starts from the
    // defaults and does not carry over changed settings.
    EXPECT_EQ(clone->declaredParameters.Get("num_param")->GetInt(), 0);
    ParametersSet empty;
    // An empty set lacks the entries DF1 declares, while a criterion that declares none accepts
    // it.
    EXPECT_FALSE(df1.AcceptsParameters(empty));
    EXPECT_TRUE(all[4]->AcceptsParameters(empty));
}

// The check sees sizes and settings but no samples, so it must find a hopeless study before any
// data exist. Some rows sit on a limit: Cox-Stuart of variances takes groups of two here, so 3
// values give one group and are refused, while 4 give two and pass.
TEST(TsmCriterionFrame, SettingsCheckBeforeAStudy) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TSM>()> model;
        int criterion;  // index in kNames
        // The parameter number is 0 in rows whose criterion does not use it.
        int size, parameter;
        bool problem;
    };
    const auto withTrend = [] { return UnitRoot(true); };
    const Case cases[] = {
        {"valid", withTrend, 1, 60, 2, false},
        {"no model", nullptr, 2, 60, 0, true},
        {"num_param beyond the parameters", withTrend, 0, 60, 3, true},
        {"series no longer than the coefficients", withTrend, 1, 2, 1, true},
        {"no parameter at all", [] { return std::make_unique<TSM>(); }, 0, 60, 1, true},
        {"Abbe-Linnik of one value", withTrend, 2, 1, 0, true},
        {"Cox-Stuart of variances, one group", withTrend, 7, 3, 0, true},
        {"Cox-Stuart of variances, two groups", withTrend, 7, 4, 0, false},
        {"Foster-Stuart of one value", withTrend, 4, 1, 0, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CurrentSeries> current;
        if (c.model) current = std::make_unique<CurrentSeries>(c.model());
        ParametersSet request;
        request.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{c.size}));
        request.Set(NewParameterString("method", "M_OLS"));
        request.Set(NewParameterInt("num_param", c.parameter));
        std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(kNames[c.criterion]));
        // An empty text means that the settings are usable.
        EXPECT_EQ(!ModelCriterionSettingsProblem(*criterion, request).empty(), c.problem) << c.what;
    }
}

// Four threads, each with its own clones, on inputs of their own: the values
// are those of a sequential run.
TEST(TsmCriterionThreads, ConcurrentCallsGiveTheSequentialValues) {
    // Registered once before any thread starts; the threads all read this one model, which is what
    // the test puts under load.
    CurrentSeries current(UnitRoot(true));
    constexpr int kThreads = 4, kRounds = 25;
    auto input = [](int thread, int round) {
        // The second argument differs for each pair of thread and round, because 31 exceeds the 25
        // rounds: thread 0 uses 7919 .. 7943 and thread 1 starts at 7950. A value that leaked
        // between threads would thus tend to show.
        return DickeyFullerRequest({40}, Noise(40, 7919 + 31 * thread + round, 101 + round % 7, 50.0), 2);
    };
    auto values = [&](int thread) {
        // Created inside the call, so in the concurrent run each thread builds and owns its
        // criteria.
        auto all = AllEight();
        std::vector<double> out;
        for (int round = 0; round < kRounds; ++round) {
            auto request = input(thread, round);
            for (auto& c : all) out.push_back(c->Statistic(request.get()));
        }
        return out;
    };
    std::vector<std::vector<double>> sequential;
    for (int t = 0; t < kThreads; ++t) sequential.push_back(values(t));
    // Sized in advance: each thread assigns only its own element, and the outer vector never
    // reallocates while they run.
    std::vector<std::vector<double>> concurrent(kThreads);
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop variable changes while the threads
    // run.
    for (int t = 0; t < kThreads; ++t) threads.emplace_back([&, t] { concurrent[t] = values(t); });
    // Joining must come before the comparison, which reads what the threads wrote.
    for (auto& th : threads) th.join();
    EXPECT_EQ(concurrent, sequential);
    // Without this, two runs that both failed to give a statistic would compare equal and the test
    // would prove nothing.
    for (double v : sequential[0]) EXPECT_NE(v, kNoStatistic);
}

}  // namespace
