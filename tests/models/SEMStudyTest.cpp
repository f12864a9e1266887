// The study of estimates: the files and their lines, the reduced-form files,
// the folder's name, runs fixed by their seed, the model left untouched,
// refusals before anything is created, a cancelled and a failed run, and the
// scale factor of the estimates against numpy.

#include "distributions/D9Normal.h"
#include "models/ModelError.h"
#include "models/SEM.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Values = std::vector<double>;

// The macro is defined outside this source and names the directory of the reference data.
const fs::path kData = VARKO_TEST_DATA;

// Gives each test a folder of its own, named after the process and the test, so that parallel runs
// do not collide. It must be created inside a running test, because current_test_info() is null
// outside one. The folder is emptied at the start as well, since a crashed run may have left one
// under the same name.
class Scratch {
public:
    Scratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("varko_study_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() { fs::remove_all(path_); }
    // Only composes a path and creates nothing, which lets a test check that a refused study left
    // no trace.
    std::string Base(const std::string& name = "base") const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Binary mode keeps any carriage return in the line, where a comparison would show it. The final
// newline adds no empty line, and a file that cannot be opened gives no lines, so the tests assert
// the count before they index.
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

// A set removes the unspecified order in which a directory is listed. A missing folder makes the
// iterator throw.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Gives the first withLaw equations a normal law and the rest an item without one. It counts the
// endogenous variables, so they must be added before this is called.
void SetNormalNoise(SEM& m, int withLaw) {
    std::vector<std::unique_ptr<Error>> items;
    for (int i = 1; i <= m.EndogenousCount(); ++i) {
        items.push_back(i <= withLaw ? std::make_unique<Error>(D9(), "N", 0) : std::make_unique<Error>());
    }
    m.SetNoiseItems(std::move(items));
}

// y = h(1,1) + h(1,2) t + u: one equation of two parameters.
void BuildLine(SEM& m) {
    m.SetName("M");
    m.AddEndogenous();
    m.AddExogenousExpression("1");
    m.AddExogenousExpression("t");
    // Position 1 is y, so positions 2 and 3 are the constant and t, and the parameters below are
    // h(1,1) = 2 and h(1,2) = 0.5.
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetParameters({2.0, 0.5});
    SetNormalNoise(m, 1);
}

// y1 on y2 and z1, y2 on y1, z2 and z3: nEnd = 2, K = 3; equation 2 has no
// noise law.
void BuildPair(SEM& m) {
    m.SetName("P");
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousRange(0.0, 10.0);
    m.AddExogenousRange(-5.0, 5.0);
    m.AddExogenousExpression("t");
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetIncluded(2, 1, true);
    m.SetIncluded(2, 4, true);
    m.SetIncluded(2, 5, true);
    // By equation and position these are g(1,2), h(1,1), g(2,1), h(2,2) and h(2,3), the names the
    // study's files will carry.
    m.SetParameters({0.4, 1.0, -0.3, 2.0, 0.1});
    SetNormalNoise(m, 1);
}

TEST(SimulateEstimates, OneFilePerParameterWithItsFactorLine) {
    Scratch scratch;
    SEM m;
    BuildLine(m);
    const SEM::StudyOutcome outcome = m.SimulateEstimates(scratch.Base(), 3, 5, 100, 0, 0.0, 0.0, false);
    // The folder name is built from the method, the number of replications, n, the seed and one
    // part per equation for its noise law, below a folder named after the model.
    const fs::path folder = fs::path(scratch.Base()) / "M" / "OLS_3_5_100_N";
    EXPECT_EQ(fs::path(outcome.folder), folder);
    EXPECT_EQ(outcome.replications, 3);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(FileNames(folder), (std::set<std::string>{"h(1,1).dat", "h(1,2).dat"}));
    // X = (1, t), t = 1 .. 5: X'X = [[5, 15], [15, 55]], whose inverse has
    // the diagonal 1.1 and 0.1.
    const double factors[] = {std::sqrt(1.1), std::sqrt(0.1)};
    for (int p = 0; p < 2; ++p) {
        const std::string name = p == 0 ? "h(1,1)" : "h(1,2)";
        const std::vector<std::string> lines = Lines(folder / (name + ".dat"));
        // Seven lines: the name, the header, three estimates, an empty line and the factor. The
        // factor is the square root of a diagonal element of the inverse, 55 / 50 = 1.1 and 5 / 50
        // = 0.1 here.
        ASSERT_EQ(lines.size(), 7u) << name;
        EXPECT_EQ(lines[0], name);
        EXPECT_EQ(lines[1], "0 3");
        for (int r = 2; r < 5; ++r) {
            const std::size_t point = lines[r].find('.');
            ASSERT_NE(point, std::string::npos);
            // Every estimate is written with 16 digits after the point.
            EXPECT_EQ(lines[r].size() - point - 1, 16u) << lines[r];
        }
        EXPECT_EQ(lines[5], "");
        EXPECT_NEAR(std::stod(lines[6]), factors[p], 1e-15) << name;
    }
}

TEST(SimulateEstimates, ReducedFormFilesAndTheNullNoiseInTheName) {
    Scratch scratch;
    SEM m;
    BuildPair(m);
    // Method 1 is 2SLS, and the final true asks for the reduced-form files. Equation 2 has no law,
    // which gives the part NULL in the folder's name.
    m.SimulateEstimates(scratch.Base(), 3, 20, 7, 1, 0.0, 0.0, true);
    const fs::path folder = fs::path(scratch.Base()) / "P" / "2SLS_3_20_7_N_NULL";
    std::set<std::string> expected = {"g(1,2).dat", "h(1,1).dat", "g(2,1).dat", "h(2,2).dat", "h(2,3).dat"};
    for (int I = 1; I <= 2; ++I) {
        for (int j = 1; j <= 3; ++j) {
            const std::string index = "(" + std::to_string(I) + "," + std::to_string(j) + ")";
            expected.insert("pi_reduce" + index + ".dat");
            expected.insert("pi2SLS" + index + ".dat");
            for (const std::string prefix : {"pi_reduce", "pi2SLS"}) {
                const std::vector<std::string> lines = Lines(folder / (prefix + index + ".dat"));
                // Five lines and not seven: the reduced-form files hold the name, the header and
                // three values, with no factor after them. Both kinds carry the same first line,
                // pi and the index, and differ only in the file name.
                ASSERT_EQ(lines.size(), 5u) << prefix << index;
                EXPECT_EQ(lines[0], "pi" + index);
                EXPECT_EQ(lines[1], "0 3");
            }
        }
    }
    EXPECT_EQ(FileNames(folder), expected);
}

TEST(SimulateEstimates, OneSeedOneFolderAndTheModelUntouched) {
    Scratch scratch;
    SEM m;
    BuildPair(m);
    SetNormalNoise(m, 2);
    // The model gets data of n = 4 before the study runs with n = 30. Had the study simulated in
    // the model itself, the sample size and the matrices checked below would show it.
    m.SimulateExogenous(4, nullptr, SEM::Progress::Silent);
    m.SimulateEndogenous(SEM::Progress::Silent);
    const TMatrix X = m.X(), Y = m.Y(), U = m.U();
    const Values parameters = m.ParameterValues();

    m.SimulateEstimates(scratch.Base("a"), 5, 30, 42, 2, 0.0, 0.0, true);
    m.SimulateEstimates(scratch.Base("b"), 5, 30, 42, 2, 0.0, 0.0, true);
    m.SimulateEstimates(scratch.Base("c"), 5, 30, 43, 2, 0.0, 0.0, true);
    const fs::path a = fs::path(scratch.Base("a")) / "P" / "LIML_5_30_42_N_N";
    const fs::path b = fs::path(scratch.Base("b")) / "P" / "LIML_5_30_42_N_N";
    const fs::path c = fs::path(scratch.Base("c")) / "P" / "LIML_5_30_43_N_N";
    // 5 coefficients plus 2 kinds of reduced form with 2 * 3 elements each make 17 files.
    ASSERT_EQ(FileNames(a).size(), 17u);
    for (const std::string& name : FileNames(a)) {
        EXPECT_EQ(Bytes(a / name), Bytes(b / name)) << name;
    }
    EXPECT_NE(Bytes(a / "g(1,2).dat"), Bytes(c / "g(1,2).dat"));

    EXPECT_EQ(m.ParameterValues(), parameters);
    EXPECT_EQ(m.SampleSize(), 4);
    for (int t = 0; t < 4; ++t) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(m.X().At(t, j), X.At(t, j));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(m.Y().At(t, i), Y.At(t, i));
            EXPECT_EQ(m.U().At(t, i), U.At(t, i));
        }
    }
}

TEST(SimulateEstimates, BadSettingsCreateNothing) {
    Scratch scratch;
    SEM unidentified;
    unidentified.SetName("U");
    unidentified.AddEndogenous();
    unidentified.AddEndogenous();
    unidentified.AddExogenousExpression("t");
    unidentified.SetIncluded(1, 2, true);
    // Equation 1 contains y[2] and the only predetermined variable. Nothing is left out of it that
    // could serve as an instrument for y[2], so the order condition fails.
    unidentified.SetIncluded(1, 3, true);
    SEM nameless;
    BuildLine(nameless);
    // As a path component this name would lead out of the base folder, so the study's files would
    // land beside it.
    nameless.SetName("..");
    SEM line;
    BuildLine(line);
    const struct {
        const char* what;
        // The models are shared by several cases through const references, which works because a
        // refused study leaves them as they were.
        const SEM& model;
        int N, n, method;
    } cases[] = {
        {"N 0", line, 0, 5, 0},       {"n 0", line, 3, 0, 0},          {"n = K", line, 3, 2, 0},
        {"method 6", line, 3, 5, 6},  {"unidentified", unidentified, 3, 10, 1}, {"name ..", nameless, 3, 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.model.SimulateEstimates(scratch.Base(), c.N, c.n, 1, c.method, 0.0, 0.0, true), ModelError)
            << c.what;
        // Checked after each case, so the first setting that creates the base folder is the one
        // reported.
        EXPECT_FALSE(fs::exists(scratch.Base())) << c.what;
    }
}

// The pair model needs 5 + 2 * 2 * 3 = 17 files, and the run keeps 64
// descriptors for the rest of the process: 81 in all. Each case runs in a
// child process, whose hard limit may be lowered for good.
TEST(SimulateEstimatesDeathTest, OpenFileLimitRaisedThenChecked) {
    Scratch scratch;
    SEM m;
    BuildPair(m);
    // The exit code tells the parent what happened: 0 the study finished, 1 it was refused with
    // nothing created, 2 it was refused but the base folder exists, 3 the limit could not be set.
    // _Exit runs no destructors, so the child does not remove the scratch folder.
    auto run = [&](rlim_t soft, rlim_t hard, const std::string& base) {
        const rlimit limit{soft, hard};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::_Exit(3);
        try {
            m.SimulateEstimates(scratch.Base(base), 2, 20, 1, 1, 0.0, 0.0, true);
        } catch (const ModelError&) {
            std::_Exit(fs::exists(scratch.Base(base)) ? 2 : 1);
        }
        std::_Exit(0);
    };
    // The soft limit is raised to the hard one.
    EXPECT_EXIT(run(20, 81, "a"), ::testing::ExitedWithCode(0), "");
    // Refused, with nothing created.
    EXPECT_EXIT(run(20, 80, "b"), ::testing::ExitedWithCode(1), "");
}

TEST(SimulateEstimates, CancelledRunKeepsWhatItWrote) {
    Scratch scratch;
    SEM m;
    BuildLine(m);
    std::vector<int> calls;
    const SEM::StudyOutcome outcome =
        m.SimulateEstimates(scratch.Base(), 10, 5, 1, 0, 0.0, 0.0, false, [&](int done, int total) {
            calls.push_back(done);
            EXPECT_EQ(total, 10);
            // The callback runs after each replication, and its result decides whether to go on:
            // true after the first, false after the second. The second is already written by then,
            // so two replications count as done.
            return done < 2;
        });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.replications, 2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    const std::vector<std::string> lines = Lines(fs::path(outcome.folder) / "h(1,2).dat");
    // The name, the header and two values; a cancelled run adds no empty line and no factor. The
    // header gives the 2 values present, not the 10 asked for.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "0 2");
}

// True coefficients 0 make B^-1 Gamma 0, so the factor of an equation with
// an endogenous regressor is singular: the run fails after its replications,
// with the values written kept and every file closed.
TEST(SimulateEstimates, FailureAfterTheReplicationsKeepsTheValues) {
    Scratch scratch;
    SEM m;
    BuildPair(m);
    // Both equations need noise here. With all coefficients 0, y2 is its noise alone, and without
    // a law it would be a column of zeros from which g(1,2) cannot be estimated.
    SetNormalNoise(m, 2);
    m.SetParameters(Values(5, 0.0));
    EXPECT_THROW(m.SimulateEstimates(scratch.Base(), 4, 20, 3, 1, 0.0, 0.0, false), ModelError);
    const std::vector<std::string> lines = Lines(fs::path(scratch.Base()) / "P" / "2SLS_4_20_3_N_N" / "g(1,2).dat");
    // The name, the header and all four values, but no empty line and no factor, because the
    // factor is what failed.
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(m.ParameterValues(), Values(5, 0.0));
}

// Klein's model with its identities as equations 4 to 6, Klein's 2SLS
// estimates and the identities' coefficients as the true ones, Klein's X:
// numpy from the formula (tests/data/forecast/forecast_reference.py).
TEST(EquationCovarianceFactor, KleinAgainstNumpy) {
    SEM m((kData / "klein" / "klein.mdl").string());
    // Switches on 3 + 2 + 3 coefficients for the identities. With four in each of the first three
    // equations this makes 20, the number of values that SetParameters receives below.
    for (int p : {3, 6, 9}) m.SetIncluded(4, p, true);
    for (int p : {3, 10}) m.SetIncluded(5, p, true);
    for (int p : {1, 2, 8}) m.SetIncluded(6, p, true);
    std::vector<std::string> paths;
    for (int p = 1; p <= m.VariableCount(); ++p) {
        // The files are named after the variables and collected in order of position, so each path
        // lines up with the variable it belongs to.
        paths.push_back((kData / "klein" / (m.VariableNameOf(0, p) + ".dat")).string());
    }
    m.LoadData(paths);
    m.SetParameters({-0.017302211799701747, -0.81018269759925565, 16.554755765387533, 0.21623404048501188,
                     -0.15022182389851618, 20.278208939399452, -0.15778763654556854, 0.6159435773401265,
                     -0.43885906513717499, 1.5002968860277661, 0.13039568720374461, 0.1466738215015288, 1.0,
                     -1.0, -1.0, -1.0, 1.0, -1.0, -1.0, 1.0});
    const Values expected[] = {
        {0.1057183265998735, 0.03878492573998215, 1.2795095830398042, 0.09875191714762149},
        {0.12190136090173863, 5.761396966690826, 0.027875242059356837, 0.11857526862913363},
        {0.04756400448743944, 1.6496991477044387, 0.04154589921160946, 0.05409996274942368},
        {0.2528814039019028, 0.14792869867451264, 0.13869220094634507},
        {0.02035594807904284, 0.13734995035537315},
        {0.011413422295721787, 0.07058177991259254, 0.11480164669339372}};
    for (int i = 1; i <= 6; ++i) {
        const TMatrix factor = m.EquationCovarianceFactor(i);
        // The size is asserted first because the loop indexes the expected values by the factor's
        // rows. It equals the number of coefficients in the equation: 4, 4, 4, 3, 2 and 3.
        ASSERT_EQ(factor.Rows(), static_cast<int>(expected[i - 1].size())) << i;
        for (int s = 0; s < factor.Rows(); ++s) {
            // The reference lists square roots of the diagonal. The tolerance is relative, since
            // the values run from about 0.01 to 5.8 and a fixed one would be too loose for the
            // smallest.
            EXPECT_NEAR(std::sqrt(factor.At(s, s)), expected[i - 1][s], 1e-8 * expected[i - 1][s])
                << "equation " << i << ", position " << s + 1;
        }
    }
}

}  // namespace
