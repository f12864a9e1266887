// The forecast study: its folder and files, each line against the forecasts
// made the long way (fit, point and interval forecast on the first n rows),
// runs fixed by their seed, the model untouched, a cancelled run and the
// refusals before anything is created.

#include "distributions/D9Normal.h"
#include "models/ModelError.h"
#include "models/SEM.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder named from the process id and the running test, so that tests run side by side do not
// meet. It has to be created inside a test, since current_test_info is null outside one.
class Scratch {
public:
    Scratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("varko_forecast_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() { fs::remove_all(path_); }
    // Builds a path and creates nothing; BadSettingsCreateNothing relies on the base not existing
    // until a study makes it.
    std::string Base(const std::string& name = "base") const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Five significant digits as with %g, independent of the locale: 75.0 gives "75". to_chars writes
// no terminator, so the string is built from the end pointer.
std::string G5(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 5).ptr;
    return std::string(buffer, end);
}

// The first withLaw equations get a law, the others an item without one. The study's folder name
// shows it: N_N for two laws, N_NULL for one.
void SetNoise(SEM& m, int withLaw) {
    std::vector<std::unique_ptr<Error>> items;
    for (int i = 1; i <= m.EndogenousCount(); ++i) {
        items.push_back(i <= withLaw ? std::make_unique<Error>(D9(), "N", 0) : std::make_unique<Error>());
    }
    m.SetNoiseItems(std::move(items));
}

// y1 = 0.3 y2 + 1 z1 + 0.5 y1(t-1) + u1, y2 = -0.2 y1 + 2 z2 + u2:
// two equations with a lagged variable, both identified.
void BuildDynamic(SEM& m, int withLaw = 2) {
    m.SetName("D");
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousRange(0.0, 10.0);
    m.AddExogenousExpression("t/10");
    m.AddLaggedEndogenous(1, 1);
    // List positions are 1 y1, 2 y2, 3 z1, 4 z2 and 5 y1(t-1).
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetIncluded(1, 5, true);
    m.SetIncluded(2, 1, true);
    m.SetIncluded(2, 4, true);
    // Values go equation by equation: y2, z1, y1(t-1), then y1, z2. Endogenous variables stand on
    // the left-hand side in B, so their signs are turned: 0.3 y2 on the right is entered as -0.3.
    m.SetParameters({-0.3, 1.0, 0.5, 0.2, 2.0});
    SetNoise(m, withLaw);
}

// Replays sample r of a study the long way the forecast window's sister
// describes: the same seed, the sample of n + h rows, the model given its
// first n rows, then a point and an interval forecast.
struct LongWay {
    std::vector<std::string> intervalLines;  // per variable
    // Point forecast minus simulated value at the last step, h, one per equation.
    std::vector<double> errors;
};
LongWay Replay(const SEM& original, int r, int n, int h, int seed, bool byOls, int method, double q) {
    std::unique_ptr<SEM> m = original.Copy();
    const int K = m->PredeterminedCount(), nEnd = m->EndogenousCount();
    m->ExogenousGenerator().Seed(seed);
    m->SeedNoise(static_cast<std::uint32_t>(seed));
    m->SimulateExogenous(n + h, nullptr, SEM::Progress::Silent);
    // The noise stream runs on from call to call, so sample r is reached by making the r - 1
    // samples before it; seeding again in between would repeat the first.
    for (int k = 1; k <= r; ++k) m->SimulateEndogenous(SEM::Progress::Silent);
    // Taken before RestoreSample cuts the model down to n rows, because the future rows and the
    // true values come from the full sample.
    const TMatrix X = m->X(), Y = m->Y();
    // Rows count from 0: n = 30 and h = 3 give rows 30 to 32. The y1(t-1) column still holds
    // simulated values here; the forecast overwrites it from the sample and then from its own
    // earlier rows.
    const TMatrix future = X.SubMatrix(n, n + h - 1, 0, K - 1);
    m->RestoreSample(Y.SubMatrix(0, n - 1, 0, nEnd - 1), X.SubMatrix(0, n - 1, 0, K - 1));
    const TMatrix bounds = m->IntervalForecast(future, q, byOls, method, 0.0, 0.0);
    const TMatrix point = m->PointForecast(future, byOls, method, 0.0, 0.0);
    LongWay out;
    for (int i = 0; i < nEnd; ++i) {
        const double truth = Y.At(n + h - 1, i);
        // The bounds have two columns per equation, lower at 2i and upper at 2i + 1.
        out.intervalLines.push_back("(" + G5(point.At(h - 1, i)) + ") " + G5(bounds.At(h - 1, 2 * i)) + " <= " +
                                    G5(truth) + " <= " + G5(bounds.At(h - 1, 2 * i + 1)));
        out.errors.push_back(point.At(h - 1, i) - truth);
    }
    return out;
}

TEST(SimulateForecasts, EachLineAsTheForecastsMadeTheLongWay) {
    Scratch scratch;
    SEM m;
    BuildDynamic(m);
    // The leaf holds the method, N = 4, n = 30, the seed 11 and the noise laws, but not h. The
    // third case therefore writes into the first one's folder, and the line counts below show that
    // its files were replaced, not appended to.
    const struct {
        bool byOls;
        int method;
        int h;
        const char* leaf;
    } cases[] = {
        {true, 0, 3, "Prognoz_Reduce_4_30_11_N_N"},
        {false, 1, 3, "Prognoz_2SLS_4_30_11_N_N"},
        // One step: the lag comes from the simulated sample.
        {true, 0, 1, "Prognoz_Reduce_4_30_11_N_N"},
    };
    for (const auto& c : cases) {
        const SEM::ForecastOutcome outcome =
            m.SimulateForecasts(scratch.Base(), 4, 30, c.h, 11, c.byOls, c.method, 0.0, 0.0, 2.5);
        const fs::path folder = fs::path(scratch.Base()) / "D" / c.leaf;
        ASSERT_EQ(fs::path(outcome.folder), folder) << c.leaf;
        EXPECT_EQ(outcome.replications, 4);
        EXPECT_EQ((std::set<std::string>{"y[1](t).int", "y[2](t).int", "y[1](t).dat", "y[2](t).dat",
                                         "ellipsoid.tau"}),
                  [&] {
                      std::set<std::string> names;
                      for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
                      return names;
                  }());
        for (int i = 1; i <= 2; ++i) {
            const std::string name = "y[" + std::to_string(i) + "](t)";
            const std::vector<std::string> ints = Lines(folder / (name + ".int"));
            const std::vector<std::string> dat = Lines(folder / (name + ".dat"));
            ASSERT_EQ(ints.size(), 4u);
            ASSERT_EQ(dat.size(), 6u);
            EXPECT_EQ(dat[0], name);
            EXPECT_EQ(dat[1], "0 4");
            // Samples count from 1: sample r is at index r - 1 in the .int file and at r + 1 in
            // the .dat file, which opens with two heading lines.
            for (int r = 1; r <= 4; ++r) {
                const LongWay expected = Replay(m, r, 30, c.h, 11, c.byOls, c.method, 2.5);
                EXPECT_EQ(ints[r - 1], expected.intervalLines[i - 1]) << c.leaf << " h " << c.h << " r " << r;
                EXPECT_NEAR(std::stod(dat[r + 1]), expected.errors[i - 1], 1e-9) << c.leaf << " r " << r;
            }
        }
        const std::vector<std::string> tau = Lines(folder / "ellipsoid.tau");
        ASSERT_EQ(tau.size(), 5u);
        // Recounts the samples inside the ellipsoid from the text: both numbers are read back and
        // compared, the + 4 stepping over " <= ".
        int inside = 0;
        for (int r = 0; r < 4; ++r) {
            const std::size_t at = tau[r].find(" <= ");
            ASSERT_NE(at, std::string::npos);
            inside += std::stod(tau[r].substr(0, at)) <= std::stod(tau[r].substr(at + 4)) ? 1 : 0;
        }
        EXPECT_EQ(outcome.inside, inside);
        // 25.0 is 100 divided by the 4 samples, so 3 inside give "True: 75".
        EXPECT_EQ(tau[4], "True: " + G5(25.0 * inside));
    }
}

TEST(SimulateForecasts, OneSampleOneSeedAndTheModelUntouched) {
    Scratch scratch;
    SEM m;
    BuildDynamic(m);
    // These 4 rows differ from the 20 + 2 that the studies simulate, so a study leaving its own
    // sample behind would be seen.
    m.SimulateExogenous(4, nullptr, SEM::Progress::Silent);
    m.SimulateEndogenous(SEM::Progress::Silent);
    const TMatrix X = m.X(), Y = m.Y();
    const std::vector<double> parameters = m.ParameterValues();

    m.SimulateForecasts(scratch.Base("a"), 1, 20, 2, 7, true, 0, 0.0, 0.0, 1.0);
    m.SimulateForecasts(scratch.Base("b"), 1, 20, 2, 7, true, 0, 0.0, 0.0, 1.0);
    m.SimulateForecasts(scratch.Base("c"), 1, 20, 2, 8, true, 0, 0.0, 0.0, 1.0);
    const fs::path a = fs::path(scratch.Base("a")) / "D" / "Prognoz_Reduce_1_20_7_N_N";
    const fs::path b = fs::path(scratch.Base("b")) / "D" / "Prognoz_Reduce_1_20_7_N_N";
    const fs::path c = fs::path(scratch.Base("c")) / "D" / "Prognoz_Reduce_1_20_8_N_N";
    for (const char* name : {"y[1](t).int", "y[2](t).int", "y[1](t).dat", "y[2](t).dat", "ellipsoid.tau"}) {
        EXPECT_EQ(Bytes(a / name), Bytes(b / name)) << name;
    }
    EXPECT_NE(Bytes(a / "y[1](t).int"), Bytes(c / "y[1](t).int"));
    const std::vector<std::string> tau = Lines(a / "ellipsoid.tau");
    ASSERT_EQ(tau.size(), 2u);
    // One sample is either inside or outside, so the share can be just 100 or 0.
    EXPECT_TRUE(tau[1] == "True: 100" || tau[1] == "True: 0") << tau[1];
    EXPECT_EQ(Lines(a / "y[1](t).int").size(), 1u);

    EXPECT_EQ(m.ParameterValues(), parameters);
    ASSERT_EQ(m.SampleSize(), 4);
    for (int t = 0; t < 4; ++t) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(m.X().At(t, j), X.At(t, j));
        for (int i = 0; i < 2; ++i) EXPECT_EQ(m.Y().At(t, i), Y.At(t, i));
    }
}

// An equation without a noise law is fitted exactly: its residual variance
// is 0 and the ellipsoid has no inverse. The run fails with its files closed
// and whole.
TEST(SimulateForecasts, NoiselessEquationFailsWithTheFilesClosed) {
    Scratch scratch;
    SEM m;
    BuildDynamic(m, 1);
    EXPECT_THROW(m.SimulateForecasts(scratch.Base(), 3, 20, 1, 7, true, 0, 0.0, 0.0, 1.0), ModelError);
    const fs::path folder = fs::path(scratch.Base()) / "D" / "Prognoz_Reduce_3_20_7_N_NULL";
    const std::vector<std::string> dat = Lines(folder / "y[2](t).dat");
    // The two heading lines are there and no error follows them: the run failed before it recorded
    // a sample in this file.
    ASSERT_EQ(dat.size(), 2u);
    EXPECT_EQ(dat[0], "y[2](t)");
    EXPECT_TRUE(Lines(folder / "ellipsoid.tau").empty());
    // Lines returns nothing for a missing file as well as for an empty one; the count of two .int,
    // two .dat and ellipsoid.tau shows that the last was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
}

TEST(SimulateForecasts, CancelledRunKeepsWhatItWrote) {
    Scratch scratch;
    SEM m;
    BuildDynamic(m);
    // Returning false stops the run. That happens at done = 2, and would happen at the first call
    // if total were not 10, which the count of 2 below would reveal.
    const SEM::ForecastOutcome outcome = m.SimulateForecasts(
        scratch.Base(), 10, 20, 2, 3, true, 0, 0.0, 0.0, 1.0, [](int done, int total) { return done < 2 && total == 10; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.replications, 2);
    const fs::path folder(outcome.folder);
    EXPECT_EQ(Lines(folder / "y[2](t).int").size(), 2u);
    const std::vector<std::string> dat = Lines(folder / "y[2](t).dat");
    ASSERT_EQ(dat.size(), 4u);
    // The heading gives the 2 samples made and not the 10 asked for, so its count is not settled
    // until the run ends.
    EXPECT_EQ(dat[1], "0 2");
    const std::vector<std::string> tau = Lines(folder / "ellipsoid.tau");
    ASSERT_EQ(tau.size(), 3u);
    EXPECT_EQ(tau[2].rfind("True: ", 0), 0u);
}

TEST(SimulateForecasts, BadSettingsCreateNothing) {
    Scratch scratch;
    SEM dynamic;
    BuildDynamic(dynamic);
    SEM bare;
    bare.SetName("B");
    bare.AddEndogenous();
    // Equation 1 includes y2 and the sole predetermined variable, so it leaves out none that could
    // serve as an instrument for y2 and is not identified.
    SEM unidentified;
    unidentified.SetName("U");
    unidentified.AddEndogenous();
    unidentified.AddEndogenous();
    unidentified.AddExogenousExpression("t");
    unidentified.SetIncluded(1, 2, true);
    unidentified.SetIncluded(1, 3, true);
    // Comparisons with NaN are false, so a check for q < 0 alone would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        // Held by reference, so the three models above have to outlive the table; the study is
        // called on them as const objects.
        const SEM& model;
        int N, n, h;
        bool byOls;
        int method;
        double q;
    } cases[] = {
        {"N 0", dynamic, 0, 20, 1, true, 0, 1.0},
        {"h 0", dynamic, 2, 20, 0, true, 0, 1.0},
        // K = 3, nEnd = 2: n - K - nEnd + 1 = 0.
        {"n 4", dynamic, 2, 4, 1, true, 0, 1.0},
        {"q below 0", dynamic, 2, 20, 1, true, 0, -1.0},
        {"q no number", dynamic, 2, 20, 1, true, 0, nan},
        {"method 6", dynamic, 2, 20, 1, false, 6, 1.0},
        {"no predetermined variables", bare, 2, 20, 1, true, 0, 1.0},
        {"unidentified, derived", unidentified, 2, 20, 1, false, 1, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.model.SimulateForecasts(scratch.Base(), c.N, c.n, c.h, 1, c.byOls, c.method, 0.0, 0.0, c.q),
                     ModelError)
            << c.what;
        // The cases share one base path, so a folder created by one of them would fail this check
        // for the later ones too.
        EXPECT_FALSE(fs::exists(scratch.Base())) << c.what;
    }
}

}  // namespace
