// Reduced form and forecasts: least squares and derived reduced forms of
// Klein's Model I, the lag columns of the forecasts, point forecasts of an
// autoregression, interval forecasts against R and numpy, and the model left
// as it was after every forecast and every failure.
//
// Reference values: tests/data/forecast/forecast_reference.R (R 4.2: lm,
// predict.lm, qf) and forecast_reference.py (/usr/bin/python3, numpy 1.24),
// both written apart from the C++ code.

#include "models/ModelError.h"
#include "models/ModelStateGuard.h"
#include "models/SEM.h"
#include "models/TSM.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Values = std::vector<double>;

const fs::path kData = VARKO_TEST_DATA;

void LoadFolder(SEM& m, const fs::path& folder) {
    std::vector<std::string> paths;
    for (int p = 1; p <= m.VariableCount(); ++p) {
        paths.push_back((folder / (m.VariableNameOf(0, p) + ".dat")).string());
    }
    m.LoadData(paths);
}

// A folder of the test's own, removed afterwards.
class Scratch {
public:
    Scratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("varko_forecast_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() { fs::remove_all(path_); }
    // A sample text file of the values.
    std::string Sample(const std::string& name, const Values& values) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out << name << "\n0 " << values.size() << "\n";
        out.precision(17);
        for (double v : values) out << v << "\n";
        return (path_ / name).string();
    }

private:
    fs::path path_;
};

void ExpectMatrix(const TMatrix& actual, const std::vector<Values>& expected, double tolerance,
                  const std::string& what) {
    ASSERT_EQ(actual.Rows(), static_cast<int>(expected.size())) << what;
    for (int i = 0; i < actual.Rows(); ++i) {
        ASSERT_EQ(actual.Cols(), static_cast<int>(expected[i].size())) << what;
        for (int j = 0; j < actual.Cols(); ++j) {
            EXPECT_NEAR(actual.At(i, j), expected[i][j], tolerance * std::max(1.0, std::fabs(expected[i][j])))
                << what << " (" << i << ", " << j << ")";
        }
    }
}

bool Same(const TMatrix& a, const TMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    for (int i = 0; i < a.Rows(); ++i)
        for (int j = 0; j < a.Cols(); ++j)
            if (a.At(i, j) != b.At(i, j)) return false;
    return true;
}

// What every operation here must leave as it found it.
struct Snapshot {
    explicit Snapshot(const SEM& m) : X(m.X()), Y(m.Y()), B(m.B()), Gamma(m.Gamma()), n(m.SampleSize()) {}
    void ExpectSame(const SEM& m, const std::string& what) const {
        EXPECT_TRUE(Same(m.X(), X)) << what;
        EXPECT_TRUE(Same(m.Y(), Y)) << what;
        EXPECT_TRUE(Same(m.B(), B)) << what;
        EXPECT_TRUE(Same(m.Gamma(), Gamma)) << what;
        EXPECT_EQ(m.SampleSize(), n) << what;
    }
    TMatrix X, Y, B, Gamma;
    int n;
};

// y1 = 2 + 0.5 t + u1, y2 = 1 - 0.3 t + u2, t = 1 .. 10; X = (1, t). With
// one equation only the first.
const Values kU1 = {0.3, -1.2, 0.8, 1.5, -0.4, 0.9, -0.7, 2.1, 0.2, -1.1};
const Values kU2 = {1.1, 0.4, -0.9, 0.6, 1.8, -0.3, 0.5, -1.4, 0.7, 1.2};

void BuildTrendModel(SEM& m, int equations) {
    for (int i = 0; i < equations; ++i) m.AddEndogenous();
    m.AddExogenousExpression("1");
    m.AddExogenousExpression("t");
    for (int i = 1; i <= equations; ++i) {
        m.SetIncluded(i, equations + 1, true);
        m.SetIncluded(i, equations + 2, true);
    }
    m.SetParameters(equations == 1 ? Values{2.0, 0.5} : Values{2.0, 0.5, 1.0, -0.3});
    m.SimulateExogenous(10, nullptr, SEM::Progress::Silent);
    const std::span<const double> noise[] = {kU1, kU2};
    m.SimulateEndogenousFromSamples(std::span<const std::span<const double>>(noise, equations),
                                    SEM::Progress::Silent);
}

TMatrix Rows(const std::vector<Values>& rows) {
    TMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Cols(); ++j) m.At(i, j) = rows[i][j];
    return m;
}

// --- The guard --------------------------------------------------------------------

TEST(ModelStateGuard, PutsBackSamplesAndCoefficientsWhenAnErrorLeaves) {
    SEM m;
    BuildTrendModel(m, 2);
    const Snapshot before(m);
    try {
        ModelStateGuard keep(m);
        m.SetParameters({9.0, 9.0, 9.0, 9.0});
        m.RestoreSample(TMatrix(2, 2), TMatrix(2, 2));
        ASSERT_EQ(m.SampleSize(), 2);
        throw ModelError();
    } catch (const ModelError&) {
    }
    before.ExpectSame(m, "after the guard");
}

// --- Reduced form ----------------------------------------------------------------

TEST(ReducedForm, LeastSquaresOfAColumnOfOnes) {
    SEM m;
    m.AddEndogenous();
    m.AddExogenousExpression("1");
    EXPECT_EQ(m.OlsReducedForm().Rows(), 0);  // no data yet
    m.SimulateExogenous(3, nullptr, SEM::Progress::Silent);
    const Values u = {1.0, 2.0, 3.0};
    const std::span<const double> noise[] = {u};
    m.SimulateEndogenousFromSamples(std::span<const std::span<const double>>(noise), SEM::Progress::Silent);
    ExpectMatrix(m.OlsReducedForm(), {{2.0}}, 1e-15, "ones");
}

// R: t(coef(lm(cbind(y1, ..., y6) ~ 0 + X))).
const std::vector<Values> kKleinPiR = {
    {58.301832098225304, 0.20500882162807801, -0.36573429303234184, 0.19326967551298815, 0.70108700360908793,
     -0.14654195784091231, 0.74802836551031526, 0.23007093894257677},
    {35.518150859898419, 0.10022676154657202, -0.16151569900812873, -0.71660826896852892, 0.3319027990506605,
     -0.19251355199734924, 0.92639257399647601, -0.11274153528042827},
    {43.435566976556672, 0.86621963305035388, -0.60415280279344552, -0.44372798566494126, 0.71358413345156146,
     -0.12295189017384847, 0.87192048673453437, 0.095329024737019194},
    {50.384415981567088, 0.43901595012429628, -0.92309718924702666, -0.079610607790604998, 0.31940566920818941,
     -0.21610361966441305, 0.80250045277225623, 0.022000378925129589},
    {43.435566976556665, 0.86621963305035332, -0.60415280279344463, 0.5562720143350659, 0.71358413345155847,
     -0.12295189017384847, 0.87192048673453404, 0.095329024737019305},
    {93.819982958123731, 1.3052355831746494, -0.52724999204047029, -0.52333859345553979, 1.0329898026597479,
     -0.33905550983826155, 1.6744209395067908, 0.11732940366214878}};

// Klein's three identities as equations 4 to 6 (list positions: y1 .. y6,
// z1 .. z6, y4(t-1), y6(t-1)): profits on private wages, output and taxes;
// total wages on private wages and government wages; output on consumption,
// investment and government spending.
SEM& AddKleinIdentities(SEM& m) {
    for (int p : {3, 6, 9}) m.SetIncluded(4, p, true);
    for (int p : {3, 10}) m.SetIncluded(5, p, true);
    for (int p : {1, 2, 8}) m.SetIncluded(6, p, true);
    return m;
}

TEST(ReducedForm, KleinByLeastSquaresAndFromTwoStageEstimates) {
    SEM m((kData / "klein" / "klein.mdl").string());
    AddKleinIdentities(m);
    LoadFolder(m, kData / "klein");
    const Snapshot before(m);

    m.EstimateReducedForm(true, 1, 0.0, 0.0, 21);
    // X'X has condition number 2e8; R and ours agree to 1e-9.
    ExpectMatrix(m.ReducedForm(), kKleinPiR, 1e-8, "least squares against R lm");
    before.ExpectSame(m, "after the least-squares reduced form");

    // numpy: 2SLS by its normal equations, then numpy.linalg.solve(B, Gamma).
    m.EstimateReducedForm(false, 1, 0.0, 0.0, 21);
    ExpectMatrix(m.ReducedForm(),
                 {{42.82604481466533, 0.663588054727522, -0.12846916076916134, 1.3478102578729694,
                   0.15899682029261947, -0.10470599079527139, 0.7684571670849932, 0.17884541842606297},
                  {25.841177302868633, 0.15314241138390963, -0.1758768586904459, 0.12407333197186328,
                   -0.0067549564660379915, -0.18195161569262935, 0.7433852644332553, -0.007598221231059937},
                  {31.635529790097188, 0.7972886339639423, -0.1335650095782723, 0.6459494562300919,
                   0.1972084092374155, -0.12580228919774844, 0.6634857561308544, 0.2218272063698688},
                  {37.031692327433674, 1.0194418321474052, -1.170781009881346, 0.8259341336146606,
                   -0.04496654541079817, -0.16085531729013772, 0.8483566753873157, -0.05058000917482544},
                  {31.63552979009728, 0.7972886339639447, -0.1335650095782727, 1.6459494562300747,
                   0.1972084092374161, -0.1258022891977488, 0.6634857561308563, 0.22182720636986944},
                  {68.66722211753402, 1.8167304661114445, -0.3043460194596079, 1.4718835898448313,
                   0.1522418638265812, -0.28665760648790145, 1.5118424315182508, 0.17124719719500273}},
                 1e-8, "B^-1 Gamma of 2SLS against numpy");
    // The estimates do not stay in place of the entered coefficients.
    before.ExpectSame(m, "after the derived reduced form");
}

TEST(ReducedForm, FirstRowsOnlyThenTheWholeSampleAgain) {
    SEM m;
    BuildTrendModel(m, 2);
    const Snapshot before(m);
    m.EstimateReducedForm(true, 0, 0.0, 0.0, 6);
    before.ExpectSame(m, "after fitting on 6 of 10 rows");
    const TMatrix onSix = m.ReducedForm();

    SEM cut;
    BuildTrendModel(cut, 2);
    cut.RestoreSample(m.Y().SubMatrix(0, 5, 0, 1), m.X().SubMatrix(0, 5, 0, 1));
    EXPECT_EQ(cut.SampleSize(), 6);
    EXPECT_TRUE(Same(cut.OlsReducedForm(), onSix));
}

// --- Point forecasts ------------------------------------------------------------

// y[1](t), z[1](t), y[1](t-L) with loaded data (n = 5), so that the lag
// column of the data is not the one a simulation would give and X'X is
// regular for any L.
struct LagCase {
    int lag;
    int h;
    // Where the lag column of F comes from, row by row: 'Y' the data at
    // t - L, 'F' the forecast at t - L, '0' before the sample.
    std::string sources;
};

TEST(PointForecast, LagColumnsFromDataThenFromForecasts) {
    const Values y = {1.0, 3.0, 2.0, 5.0, 4.0};
    const Values z = {1.0, 2.0, 3.0, 4.0, 5.0};
    const Values lagData = {0.5, -1.0, 2.0, 0.3, 1.7};
    const LagCase cases[] = {{1, 3, "YFF"}, {2, 3, "YYF"}, {4, 3, "YYY"}, {7, 3, "00Y"}, {8, 3, "000"}, {9, 2, "00"}};
    for (const LagCase& c : cases) {
        Scratch scratch;
        SEM m;
        m.AddEndogenous();
        m.AddExogenousRange(0.0, 1.0);
        m.AddLaggedEndogenous(c.lag, 1);
        m.SetIncluded(1, 2, true);
        m.SetIncluded(1, 3, true);
        m.LoadData({scratch.Sample("y.dat", y), scratch.Sample("z.dat", z), scratch.Sample("l.dat", lagData)});
        TMatrix F(c.h, 2);
        for (int r = 0; r < c.h; ++r) F.At(r, 0) = 10.0 + r;
        F.At(0, 1) = 99.0;  // overwritten by the forecast
        const TMatrix forecast = m.PointForecast(F, true, 0, 0.0, 0.0);
        const TMatrix pi = m.ReducedForm();
        ASSERT_EQ(forecast.Rows(), c.h);
        for (int r = 0; r < c.h; ++r) {
            const int t = 5 + r + 1;
            double lagged = 0.0;
            if (c.sources[r] == 'Y') lagged = y[t - c.lag - 1];
            if (c.sources[r] == 'F') lagged = forecast.At(t - c.lag - 6, 0);
            EXPECT_DOUBLE_EQ(forecast.At(r, 0), pi.At(0, 0) * F.At(r, 0) + pi.At(0, 1) * lagged)
                << "lag " << c.lag << ", row " << r + 1;
        }
    }
}

TEST(PointForecast, WithoutLagsFIsUsedUnchanged) {
    SEM m;
    BuildTrendModel(m, 2);
    const Snapshot before(m);
    const TMatrix F = Rows({{1.0, 11.0}, {1.0, 12.0}, {3.0, -4.0}});
    const TMatrix forecast = m.PointForecast(F, true, 0, 0.0, 0.0);
    EXPECT_TRUE(Same(forecast, F.Multiply(m.ReducedForm().Transpose())));
    EXPECT_TRUE(Same(m.ReducedForm(), m.OlsReducedForm()));
    before.ExpectSame(m, "after a point forecast");
}

// The AR(2) with trend of tests/data/ar/simulated, h = 3: numpy's recursion
// y(t) = c (1 + 0.1 t) + a1 y(t-1) + a2 y(t-2) with R lm's coefficients.
TEST(PointForecast, AutoregressionAgainstTheRecursionOfLmCoefficients) {
    TSM m;
    m.IncreaseOrder();
    m.IncreaseOrder();
    m.SetTrend("1+0.1*t");
    LoadFolder(m, kData / "ar" / "simulated");
    const TMatrix F = Rows({{1 + 0.1 * 41, 0, 0}, {1 + 0.1 * 42, 0, 0}, {1 + 0.1 * 43, 0, 0}});
    for (int method : {0, 1}) {
        const TMatrix forecast = m.PointForecast(F, method == 0, method, 0.0, 0.0);
        ExpectMatrix(forecast, {{3.4191329670490775}, {2.912929480957538}, {2.9508548762058773}}, 1e-10,
                     method == 0 ? "by the reduced form" : "by 2SLS");
    }
}

// --- Interval forecasts ---------------------------------------------------------

// One equation: R predict(lm(y ~ 0 + X), newdata, interval = "prediction",
// level = 1 - a) at t = 11, 12, with q = qf(1 - a, 1, n - K).
TEST(IntervalForecast, OneEquationIsRsPredictionInterval) {
    SEM m;
    BuildTrendModel(m, 1);
    const TMatrix F = Rows({{1.0, 11.0}, {1.0, 12.0}});
    const struct {
        double q;
        std::vector<Values> bounds;
    } cases[] = {
        {3.4579189038850142, {{5.0511914541806791, 10.322141879152653}, {5.4138985283607912, 10.940040865578601}}},
        {11.258624143272641, {{2.9311884743633208, 12.442144858970011}, {3.191256067848764, 13.162683326090628}}},
    };
    for (const auto& c : cases) {
        ExpectMatrix(m.IntervalForecast(F, c.q, true, 0, 0.0, 0.0), c.bounds, 1e-12, "q " + std::to_string(c.q));
    }
    // The point forecasts, R's fit column: 7.6866666666666656, 8.1769696969696959.
    ExpectMatrix(m.PointForecast(F, true, 0, 0.0, 0.0), {{7.6866666666666656}, {8.1769696969696959}}, 1e-13,
                 "fit");
}

// Two equations: numpy from the formula (forecast_reference.py), q = 2.5.
TEST(IntervalForecast, TwoEquationsByTheFormula) {
    SEM m;
    BuildTrendModel(m, 2);
    const Snapshot before(m);
    const TMatrix F = Rows({{1.0, 11.0}, {1.0, 12.0}});
    const TMatrix bounds = m.IntervalForecast(F, 2.5, true, 0, 0.0, 0.0);
    ExpectMatrix(bounds,
                 {{4.298751636154799, 11.074581697178543, -5.000161541431675, 1.0134948747650052},
                  {4.625029501078412, 11.72890989286099, -5.457251623149935, 0.8475546534529617}},
                 1e-12, "numpy");
    before.ExpectSame(m, "after an interval forecast");

    // Symmetric about the point forecast, and wider with q.
    const TMatrix point = m.PointForecast(F, true, 0, 0.0, 0.0);
    const TMatrix wider = m.IntervalForecast(F, 5.0, true, 0, 0.0, 0.0);
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(bounds.At(r, 2 * i) + bounds.At(r, 2 * i + 1), 2 * point.At(r, i), 1e-12);
            EXPECT_LT(wider.At(r, 2 * i), bounds.At(r, 2 * i));
            EXPECT_GT(wider.At(r, 2 * i + 1), bounds.At(r, 2 * i + 1));
        }
    }
    // q = 0 gives the point forecast itself.
    const TMatrix zero = m.IntervalForecast(F, 0.0, true, 0, 0.0, 0.0);
    EXPECT_EQ(zero.At(1, 2), point.At(1, 1));
}

// --- Failures -------------------------------------------------------------------

// y1 = y2 = (1, 1, 1, 1) and each equation on the other alone: least squares
// gives g(1,2) = g(2,1) = -1 exactly, so the estimated B is singular after
// the estimation has written it.
TEST(ForecastFailures, ModelUnchangedAfterASingularEstimatedB) {
    Scratch scratch;
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousRange(0.0, 1.0);
    m.SetIncluded(1, 2, true);
    m.SetIncluded(2, 1, true);
    const Values ones(4, 1.0);
    m.LoadData({scratch.Sample("y1.dat", ones), scratch.Sample("y2.dat", ones),
                scratch.Sample("z.dat", {1.0, 2.0, 3.0, 4.0})});
    m.SetParameters({0.5, 0.25});
    m.EstimateReducedForm(true, 0, 0.0, 0.0, 4);
    const TMatrix pi = m.ReducedForm();
    const Snapshot before(m);
    const TMatrix F = Rows({{5.0}});
    EXPECT_THROW(m.EstimateReducedForm(false, 0, 0.0, 0.0, 4), ModelError);
    EXPECT_THROW(m.PointForecast(F, false, 0, 0.0, 0.0), ModelError);
    EXPECT_THROW(m.IntervalForecast(F, 1.0, false, 0, 0.0, 0.0), ModelError);
    before.ExpectSame(m, "after a singular estimated B");
    EXPECT_TRUE(Same(m.ReducedForm(), pi));
}

TEST(ForecastFailures, RefusedInputsLeaveTheModel) {
    SEM m;
    BuildTrendModel(m, 2);
    m.EstimateReducedForm(true, 0, 0.0, 0.0, 10);
    const TMatrix pi = m.ReducedForm();
    const Snapshot before(m);
    const TMatrix F = Rows({{1.0, 11.0}});
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"nFit above n", [&] { m.EstimateReducedForm(true, 0, 0.0, 0.0, 11); }},
        {"nFit 0", [&] { m.EstimateReducedForm(true, 0, 0.0, 0.0, 0); }},
        {"method 6", [&] { m.EstimateReducedForm(false, 6, 0.0, 0.0, 10); }},
        // The first 2 rows of t are 1 and 2: exact fit, but the first row alone is singular.
        {"singular X'X of the rows fitted", [&] { m.EstimateReducedForm(true, 0, 0.0, 0.0, 1); }},
        {"F narrower than K", [&] { m.PointForecast(Rows({{1.0}}), true, 0, 0.0, 0.0); }},
        {"q below 0", [&] { m.IntervalForecast(F, -1.0, true, 0, 0.0, 0.0); }},
        {"forecast origin past the sample", [&] { TMatrix G = F; m.ForecastRows(G, m.SampleSize() + 1); }},
        {"forecast origin below 0", [&] { TMatrix G = F; m.ForecastRows(G, -1); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.call(), ModelError) << c.what;
        before.ExpectSame(m, c.what);
        EXPECT_TRUE(Same(m.ReducedForm(), pi)) << c.what;
    }
}

// n - K - nEnd + 1 <= 0: with n = 3, K = 2 and two equations the F law of
// the bounds has no degrees of freedom.
TEST(ForecastFailures, IntervalNeedsDegreesOfFreedom) {
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousExpression("1");
    m.AddExogenousExpression("t");
    m.SimulateExogenous(3, nullptr, SEM::Progress::Silent);
    const std::span<const double> noise[] = {std::span<const double>(kU1).first(3),
                                             std::span<const double>(kU2).first(3)};
    m.SimulateEndogenousFromSamples(std::span<const std::span<const double>>(noise), SEM::Progress::Silent);
    const TMatrix F = Rows({{1.0, 4.0}});
    EXPECT_NO_THROW(m.PointForecast(F, true, 0, 0.0, 0.0));
    EXPECT_THROW(m.IntervalForecast(F, 1.0, true, 0, 0.0, 0.0), ModelError);
    // Without predetermined variables there is nothing to forecast from.
    SEM bare;
    bare.AddEndogenous();
    EXPECT_THROW(bare.PointForecast(TMatrix(1, 0), true, 0, 0.0, 0.0), ModelError);
}

}  // namespace
