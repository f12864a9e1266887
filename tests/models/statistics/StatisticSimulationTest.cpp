// The simulated distribution of a statistic written as a sample file: the
// name from the keys, the three-line file of N = 1, H0 and H1, the reduced
// form's n + tau rows, the same file from the same arguments, and the
// refusals that leave no file; the registered model never changes.

#include "distributions/D9Normal.h"
#include "models/ModelError.h"
#include "models/statistics/AndersonRubinStat.h"
#include "models/statistics/HotellingStat.h"
#include "models/statistics/StatBase.h"
#include "models/statistics/StatisticSimulation.h"
#include "platform/TextEncoding.h"
#include "tests/models/statistics/ModelFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace modeltest;
namespace fs = std::filesystem;

const StatBase& Statistic(int i) { return *StatManager::Instance().At(i); }
const StatBase& Hotelling() { return Statistic(1); }
const StatBase& AndersonRubin() { return Statistic(2); }
const StatBase& LR() { return Statistic(4); }

// Two equations, normal noise in the first only.
std::unique_ptr<SEM> Model() {
    auto m = TwoEquations();
    m->AddExogenousRange(-2.0, 5.0);
    for (const auto& [e, p] : {std::pair{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 5}, {2, 6}}) m->SetIncluded(e, p, true);
    m->SetParameters({0.4, 1.0, 0.5, -0.3, 2.0, 1.5});
    std::vector<std::unique_ptr<Error>> noise;
    noise.push_back(std::make_unique<Error>(D9(), "N", 0));
    noise.push_back(std::make_unique<Error>(D9(), "N", 0));
    m->SetNoiseItems(std::move(noise));
    return m;
}

// The lines of a file named by a CP1251 path.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(fs::path(platform::ToOsPath(path)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Base(const char* name) {
    const fs::path base = fs::path(varko::test::WorkDir()) / name;
    fs::remove_all(base);
    return base.string();
}

TEST(StatisticSampleName, KeysInOrderAndNoiseNames) {
    auto m = Model();
    const std::string noise = "_" + m->NoiseName(1) + "_" + m->NoiseName(2);
    EXPECT_EQ(StatisticSampleName(Hotelling(), *m, 2000, 100, 100, 0, 1, 0, 0, 1, 1, 1, false),
              Hotelling().Caption() + "_2000_100_100_1_2SLS" + noise + ".dat");
    EXPECT_EQ(StatisticSampleName(Hotelling(), *m, 2000, 100, 100, 0, 1, 0, 0, 1, 1, 1, true),
              Hotelling().Caption() + "_2000_100_100_1_EstReduce" + noise + ".dat");
    // LR has no "ReduceForm": its method text whatever the flag.
    EXPECT_EQ(StatisticSampleName(LR(), *m, 50, 30, 7, 1, 3, 0, 2, 2, 1, 1, true),
              LR().Caption() + "_50_30_7_2_H1_FULLER(2)" + noise + ".dat");
    EXPECT_EQ(StatisticSampleName(Statistic(7), *m, 50, 30, 7, 0, 5, 1, 2, 2, 4, 1, false),
              Statistic(7).Caption() + "_50_30_7_4_GKE(1,2)_H0" + noise + ".dat");
    // An equation without a noise law.
    std::vector<std::unique_ptr<Error>> items;
    items.push_back(std::make_unique<Error>(D9(), "N", 0));
    items.push_back(std::make_unique<Error>());
    m->SetNoiseItems(std::move(items));
    EXPECT_EQ(StatisticSampleName(AndersonRubin(), *m, 1, 30, 7, 0, 0, 0, 0, 1, 0, 0, false),
              AndersonRubin().Caption() + "_1_30_7_1_H0_" + m->NoiseName(1) + "_NULL.dat");
}

TEST(SimulateStatisticSample, FileLinesAndSameArgumentsSameFile) {
    CurrentModel current(Model());
    const Snapshot before(*current);
    const std::string base = Base("one");
    const auto one = SimulateStatisticSample(&AndersonRubin(), *current, base, 1, 30, 7, 0, 1, 0, 0, 1, 0, 0, {}, false);
    EXPECT_EQ(one.written, 1);
    EXPECT_EQ(one.failed, 0);
    EXPECT_EQ(fs::path(one.path).parent_path().filename(), "Two");
    const auto lines = Lines(one.path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], AndersonRubin().Caption());
    EXPECT_EQ(lines[1], "0 1");

    const auto first = SimulateStatisticSample(&AndersonRubin(), *current, base, 40, 30, 7, 0, 1, 0, 0, 1, 0, 0, {}, false);
    const auto content = Lines(first.path);
    const auto second = SimulateStatisticSample(&AndersonRubin(), *current, base, 40, 30, 7, 0, 1, 0, 0, 1, 0, 0, {}, false);
    EXPECT_EQ(second.path, first.path);
    EXPECT_EQ(Lines(second.path), content);
    ASSERT_EQ(content.size(), 42u);
    EXPECT_EQ(content[1], "0 40");
    // Another seed, other values; no temporary file is left.
    const auto other = SimulateStatisticSample(&AndersonRubin(), *current, base, 40, 30, 8, 0, 1, 0, 0, 1, 0, 0, {}, false);
    EXPECT_NE(Lines(other.path)[2], content[2]);
    for (const auto& entry : fs::directory_iterator(fs::path(platform::ToOsPath(first.path)).parent_path()))
        EXPECT_EQ(entry.path().extension(), ".dat");
    EXPECT_TRUE(Snapshot(*current) == before);
}

// The first value equals the workbench form on data simulated by hand with
// the same seed: n + tau rows, the reduced form on the first n.
TEST(SimulateStatisticSample, HotellingSimulatesNPlusTauRows) {
    auto model = Model();
    auto expected = model->Copy();
    expected->ExogenousGenerator().Seed(11);
    expected->SeedNoise(11);
    expected->SimulateExogenous(103, nullptr, SEM::Progress::Silent);
    expected->SimulateEndogenous(SEM::Progress::Silent);
    expected->EstimateReducedForm(true, 1, 0, 0, 100);
    const double value = HotellingStatistic(*expected, 100, 3);
    char text[64];
    std::snprintf(text, sizeof text, "%.16f", value);

    const auto outcome = SimulateStatisticSample(&Hotelling(), *model, Base("tau"), 3, 100, 11, 1, 1, 0, 0, 1, 1, 3,
                                                 {9, 9, 9, 9, 9, 9}, true);
    const auto lines = Lines(outcome.path);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], text);
    // Hotelling has no "Gyp": the hypothesis and the alternative change nothing.
    const auto h0 = SimulateStatisticSample(&Hotelling(), *model, Base("tau0"), 3, 100, 11, 0, 1, 0, 0, 1, 1, 3, {}, true);
    EXPECT_EQ(Lines(h0.path), lines);
}

// Under H1 the data come from the alternative; the statistic still compares
// with the model's own coefficients.
TEST(SimulateStatisticSample, AlternativeCoefficients) {
    auto model = Model();
    const std::vector<double> alternative = {1.5, 1.0, 0.5, -0.3, 2.0, 1.5};
    auto expected = model->Copy();
    expected->ExogenousGenerator().Seed(5);
    expected->SeedNoise(5);
    expected->SimulateExogenous(30, nullptr, SEM::Progress::Silent);
    expected->SetParameters(alternative);
    expected->SimulateEndogenous(SEM::Progress::Silent);
    expected->SetParameters(model->ParameterValues());
    char text[64];
    std::snprintf(text, sizeof text, "%.16f", AndersonRubinStatistic(*expected, 30, 1));

    const std::string base = Base("h1");
    const auto h1 = SimulateStatisticSample(&AndersonRubin(), *model, base, 2, 30, 5, 1, 1, 0, 0, 1, 0, 0, alternative, false);
    const auto h0 = SimulateStatisticSample(&AndersonRubin(), *model, base, 2, 30, 5, 0, 1, 0, 0, 1, 0, 0, alternative, false);
    EXPECT_NE(h1.path, h0.path);
    EXPECT_EQ(Lines(h1.path)[2], text);
    EXPECT_NE(Lines(h0.path)[2], text);
    // An alternative of the wrong length is refused.
    EXPECT_THROW(SimulateStatisticSample(&AndersonRubin(), *model, base, 2, 30, 5, 1, 1, 0, 0, 1, 0, 0, {1.0}, false),
                 ModelError);
}

TEST(SimulateStatisticSample, RefusedSettingsLeaveNoFile) {
    CurrentModel current(Model());
    const Snapshot before(*current);
    const std::string base = Base("refused");
    struct Case {
        const char* what;
        const StatBase* statistic;
        int N, n, tau, method, equation;
    };
    const Case cases[] = {
        {"no statistic", nullptr, 5, 30, 1, 1, 1},
        {"N = 0", &AndersonRubin(), 0, 30, 1, 1, 1},
        {"tau = 0", &Hotelling(), 5, 30, 0, 1, 1},
        {"method 6", &LR(), 5, 30, 1, 6, 1},
        {"equation 3", &AndersonRubin(), 5, 30, 1, 1, 3},
        {"every replicate fails: n = K", &AndersonRubin(), 5, 3, 1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(SimulateStatisticSample(c.statistic, *current, base, c.N, c.n, 7, 0, c.method, 0, 0, c.equation, 0,
                                             c.tau, {}, false),
                     ModelError)
            << c.what;
    }
    EXPECT_FALSE(fs::exists(fs::path(base) / "Two") && !fs::is_empty(fs::path(base) / "Two"));
    EXPECT_TRUE(Snapshot(*current) == before);
    // A cancelled run keeps the values done.
    const auto cancelled = SimulateStatisticSample(&AndersonRubin(), *current, base, 10, 30, 7, 0, 1, 0, 0, 1, 0, 0, {},
                                                   false, [](int done, int) { return done < 4; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.written, 4);
    EXPECT_EQ(Lines(cancelled.path)[1], "0 4");
}

}  // namespace
