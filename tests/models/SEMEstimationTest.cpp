// k-class estimation: the column selections, the six methods on Klein's
// Model I against independent programs, the properties that tie the methods
// together, autoregressions by least squares, and what is refused.
//
// The Klein fixture (tests/data/klein) is written by write_klein.R beside it;
// the reference values come from klein_reference.py there, run with
// /usr/bin/python3 (statsmodels 0.13.5, scipy 1.10.1, numpy 1.24.2), and
// klein_reference.R (R 4.2). R's systemfit and AER are not installed on this
// machine, so OLS and 2SLS are checked against statsmodels' OLS and IV2SLS
// and against R's lm (2SLS as its two stages), with plain numpy least
// squares besides; all agree to 1e-12. The textbook values of
// Klein's OLS, 2SLS and LIML fits (three decimals) agree with both.

#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/TSM.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Values = std::vector<double>;

const fs::path kData = VARKO_TEST_DATA;

// Each variable of the model from the file named after it in a folder.
void LoadFolder(SEM& m, const fs::path& folder) {
    std::vector<std::string> paths;
    for (int p = 1; p <= m.VariableCount(); ++p) {
        paths.push_back((folder / (m.VariableNameOf(0, p) + ".dat")).string());
    }
    m.LoadData(paths);
}

// Positions in the list of klein.mdl: y[1] .. y[6] (consumption, investment,
// private wages, profits, total wages, output), z[1] .. z[6] (constant,
// government spending, taxes, government wages, trend, lagged capital),
// y[4](t-1), y[6](t-1).
constexpr int kProfits = 4;
constexpr int kTotalWages = 5;
constexpr int kConstant = 7;
constexpr int kProfitsLag = 13;

struct Klein {
    Klein() : model((kData / "klein" / "klein.mdl").string()) {}
    void Load() { LoadFolder(model, kData / "klein"); }
    SEM model;
};

void ExpectRelative(const Values& actual, const Values& expected, double tolerance, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t j = 0; j < expected.size(); ++j) {
        EXPECT_NEAR(actual[j], expected[j], tolerance * std::fabs(expected[j])) << what << ", value " << j;
    }
}

TEST(KleinModel, FileAndDataDescribeModelOne) {
    Klein k;
    k.Load();
    const SEM& m = k.model;
    EXPECT_EQ(m.Name(), "KleinI");
    EXPECT_EQ(m.EndogenousCount(), 6);
    EXPECT_EQ(m.PredeterminedCount(), 8);
    EXPECT_EQ(m.SampleSize(), 21);
    EXPECT_EQ(m.SystemIdentification(), 2);
    EXPECT_EQ(m.ParameterNames(), (std::vector<std::string>{"g(1,4)", "g(1,5)", "h(1,1)", "h(1,7)", "g(2,4)",
                                                            "h(2,1)", "h(2,6)", "h(2,7)", "g(3,6)", "h(3,1)",
                                                            "h(3,5)", "h(3,8)"}));
    EXPECT_EQ(m.ParameterCount(), 12);
    // 1921: consumption 41.9, lagged profits 12.7 (1920); 1941: trend 10.
    EXPECT_DOUBLE_EQ(m.Y().At(0, 0), 41.9);
    EXPECT_DOUBLE_EQ(m.X().At(0, 6), 12.7);
    EXPECT_DOUBLE_EQ(m.X().At(20, 4), 10.0);
}

// --- Column selections ----------------------------------------------------------

TEST(ColumnSelections, KleinConsumptionEquation) {
    Klein k;
    k.Load();
    const SEM& m = k.model;
    const TMatrix Yi = m.IncludedEndogenousSample(1);
    const TMatrix regressors = m.EndogenousRegressors(1);
    const TMatrix y = m.DependentColumn(1);
    const TMatrix Xi = m.IncludedPredeterminedSample(1);
    const TMatrix excluded = m.ExcludedPredeterminedSample(1);
    ASSERT_EQ(Yi.Cols(), 3);
    ASSERT_EQ(regressors.Cols(), 2);
    ASSERT_EQ(Xi.Cols(), 2);
    ASSERT_EQ(excluded.Cols(), 6);
    const int excludedColumns[] = {1, 2, 3, 4, 5, 7};
    for (int t = 0; t < 21; ++t) {
        EXPECT_EQ(Yi.At(t, 0), m.Y().At(t, 0));
        EXPECT_EQ(Yi.At(t, 1), m.Y().At(t, 3));
        EXPECT_EQ(Yi.At(t, 2), m.Y().At(t, 4));
        EXPECT_EQ(regressors.At(t, 0), -m.Y().At(t, 3));
        EXPECT_EQ(regressors.At(t, 1), -m.Y().At(t, 4));
        EXPECT_EQ(y.At(t, 0), m.Y().At(t, 0));
        EXPECT_EQ(Xi.At(t, 0), m.X().At(t, 0));
        EXPECT_EQ(Xi.At(t, 1), m.X().At(t, 6));
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(excluded.At(t, c), m.X().At(t, excludedColumns[c]));
        }
    }
}

// A series whose lags come before its trend in the list: the included
// predetermined columns are the exogenous ones first, the excluded ones
// follow the list.
TEST(ColumnSelections, LagsListedBeforeTheExogenousVariables) {
    SEM m;
    m.AddEndogenous();
    m.AddLaggedEndogenous(1, 1);
    m.AddLaggedEndogenous(2, 1);
    m.AddExogenousExpression("t");
    m.AddExogenousExpression("10*t");
    // y[1](t), y[1](t-1), y[1](t-2), z[1](t), z[2](t): X columns z1, z2, lag 1, lag 2.
    m.SetIncluded(1, 3, true);
    m.SetIncluded(1, 5, true);
    m.SimulateExogenous(4, nullptr, SEM::Progress::Silent);
    const double u[] = {1.0, 2.0, 3.0, 4.0};
    const std::span<const double> noise[] = {u};
    m.SimulateEndogenousFromSamples(std::span<const std::span<const double>>(noise), SEM::Progress::Silent);
    const TMatrix Xi = m.IncludedPredeterminedSample(1);
    const TMatrix excluded = m.ExcludedPredeterminedSample(1);
    ASSERT_EQ(Xi.Cols(), 2);
    ASSERT_EQ(excluded.Cols(), 2);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(Xi.At(t, 0), 10.0 * (t + 1));
        EXPECT_EQ(Xi.At(t, 1), m.X().At(t, 3));
        EXPECT_EQ(excluded.At(t, 0), m.X().At(t, 2));
        EXPECT_EQ(excluded.At(t, 1), t + 1.0);
    }
    EXPECT_EQ(m.EndogenousRegressors(1).Cols(), 0);
    EXPECT_EQ(m.EndogenousRegressors(1).Rows(), 4);
    m.SetIncluded(1, 1, false);
    const TMatrix y = m.DependentColumn(1);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(y.At(t, 0), 0.0);
}

// --- The six methods on Klein's Model I ---------------------------------------------

// Parameters g(1,4), g(1,5), h(1,1), h(1,7) | g(2,4), h(2,1), h(2,6), h(2,7) |
// g(3,6), h(3,1), h(3,5), h(3,8): klein_reference.py, statsmodels
// OLS(...).fit(method="qr") and IV2SLS(y, [Y, X_i], X).fit(), the endogenous
// coefficients negated; numpy's k-class solution agrees to 1e-12.
const Values kOls = {
    -0.19293438131197072, -0.79621874971893369, 16.236600271903882, 0.089884897814769743,
    -0.47963564455954288, 10.125788542038341, -0.11179468366079147, 0.33303871351358344,
    -0.43947696715291407, 1.4970438467371232, 0.13024523025465978, 0.14608994682209547};
const Values kTwoStage = {
    -0.017302211799701747, -0.81018269759925565, 16.554755765387533, 0.21623404048501188,
    -0.15022182389851618, 20.278208939399452, -0.15778763654556854, 0.6159435773401265,
    -0.43885906513717499, 1.5002968860277661, 0.13039568720374461, 0.1466738215015288};

// The same from R 4.2 (klein_reference.R): lm, and 2SLS as its two lm
// stages.
const Values kOlsR = {
    -0.19293438131197083, -0.79621874971893292, 16.236600271903878, 0.089884897814771492,
    -0.47963564455954438, 10.125788542038215, -0.11179468366079091, 0.33303871351358227,
    -0.4394769671529139, 1.4970438467370812, 0.13024523025466081, 0.14608994682209581};
const Values kTwoStageR = {
    -0.017302211799812887, -0.81018269759923878, 16.554755765388236, 0.21623404048489861,
    -0.15022182389863845, 20.278208939393757, -0.15778763654554034, 0.61594357734000271,
    -0.43885906513717637, 1.5002968860279402, 0.13039568720374642, 0.14667382150152425};

// lambda_i by scipy.linalg.eigh(W_i, W, eigvals_only=True).min(); equations 4
// to 6 hold only their own variable, so lambda = y'y / y'(I - P)y.
const Values kLambda = {1.4987455056583834, 1.0859528454017602, 2.4685825667685362,
                        102.45746906183133, 931.72939346537817, 421.36705371531036};
// n = 21, K = 8; n - k_i - m_i + 1 is 17 for equations 1 to 3, 21 for 4 to 6.
Values Kappas(double xi1, double xi2, bool scaled) {
    Values kappas;
    for (int i = 0; i < 6; ++i) {
        const double df = i < 3 ? 17.0 : 21.0;
        kappas.push_back(scaled ? (1.0 - xi1 / df) * kLambda[i] + xi2 / 13.0 : kLambda[i]);
    }
    return kappas;
}

struct KleinCase {
    int method;
    double xi1, xi2;
    Values kappas;
    Values parameters;
};

// The k-class solutions: numpy.linalg.solve of the k-class normal equations
// at the kappa above (klein_reference.py).
const KleinCase kKleinCases[] = {
    {0, 0, 0, Values(6, 0.0), kOls},
    {1, 0, 0, Values(6, 1.0), kTwoStage},
    {2, 0, 0, Kappas(0, 0, false),
     {0.22251306520629952, -0.82255866457138971, 17.147654622785328, 0.39602728828742056,
      -0.07518475796561, 22.590825444702819, -0.16826435616571117, 0.68038638328278267,
      -0.43394139952984762, 1.5261866857594233, 0.13159312133581078, 0.15132067546358619}},
    {3, 0, 1, Kappas(0, 1, true),
     {0.28721095751487052, -0.82543924240949096, 17.318461592111934, 0.44503026790713995,
      0.010789819635302863, 25.240532289237876, -0.18026817764761563, 0.75422246617670008,
      -0.43285732807727439, 1.5318939450651157, 0.13185708888922662, 0.1523450480270796}},
    // Fuller's own estimator with alpha = 1.
    {3, 7, -1, Kappas(0, -1, true),
     {0.1686394243535401, -0.82005687430163676, 17.007867465301509, 0.35533481780375775,
      -0.14316381656089949, 20.495734292511862, -0.15877307971334154, 0.62200508562998802,
      -0.43476303896611229, 1.5218610397814101, 0.1313930550474976, 0.15054428300938685}},
    {4, 0, 0, Kappas(1, 0, true),
     {0.16151299800692046, -0.81971744334821506, 16.989577526623041, 0.34996123126879847,
      -0.13265681762332493, 20.819556377799156, -0.16024007313252067, 0.63102863266178899,
      -0.43534194899499912, 1.5188132797449621, 0.13125209250889952, 0.1499972530613973}},
    {5, 2, 3, Kappas(2, 3, true),
     {0.26699900711103486, -0.82455182361200074, 17.264804838465125, 0.42970791702850147,
      0.045357306436366991, 26.305890316355399, -0.18509451064298393, 0.783909472406907,
      -0.4345963631263744, 1.5227385301306391, 0.13143364002326291, 0.15070178015297184}},
};

TEST(KleinEstimates, SixMethodsAgainstStatsmodelsAndScipy) {
    Klein k;
    k.Load();
    for (const KleinCase& c : kKleinCases) {
        const std::string what = SEM::MethodName(c.method, c.xi1, c.xi2);
        k.model.Estimate(c.method, c.xi1, c.xi2);
        ExpectRelative(k.model.ParameterValues(), c.parameters, 1e-8, what);
        ExpectRelative(k.model.KValues(), c.kappas, 1e-9, what + " kappa");
        // The unit diagonal and the entries of variables left out stay.
        EXPECT_EQ(k.model.B().At(0, 0), 1.0);
        EXPECT_EQ(k.model.B().At(0, 1), 0.0);
        EXPECT_EQ(k.model.Gamma().At(0, 1), 0.0);
        if (c.method < 2) {
            ExpectRelative(k.model.ParameterValues(), c.method == 0 ? kOlsR : kTwoStageR, 1e-8, what + " against R");
        }
    }
}

TEST(KleinEstimates, FullerAndSdunbAreGkeCases) {
    Klein k;
    k.Load();
    const struct {
        int method;
        double xi1, xi2;
        double gkeXi1, gkeXi2;
    } cases[] = {{3, 5.0, 1.0, 0.0, 1.0}, {3, 0.0, -2.5, 0.0, -2.5}, {4, 3.0, 2.0, 1.0, 0.0}};
    for (const auto& c : cases) {
        k.model.Estimate(c.method, c.xi1, c.xi2);
        const Values values = k.model.ParameterValues();
        const Values kappas = k.model.KValues();
        k.model.Estimate(5, c.gkeXi1, c.gkeXi2);
        EXPECT_EQ(values, k.model.ParameterValues()) << c.method;
        EXPECT_EQ(kappas, k.model.KValues()) << c.method;
    }
}

TEST(KleinEstimates, LimlKappaIsAtLeastOne) {
    Klein k;
    k.Load();
    k.model.Estimate(2, 0.0, 0.0);
    for (double kappa : k.model.KValues()) EXPECT_GE(kappa, 1.0);
}

// Consumption also including government spending, taxes, government wages and
// the trend: K - k_1 - m_1 + 1 = 8 - 6 - 3 + 1 = 0.
TEST(KleinEstimates, ExactlyIdentifiedLimlIsTwoStage) {
    Klein k;
    for (int position = 8; position <= 11; ++position) k.model.SetIncluded(1, position, true);
    k.Load();
    ASSERT_EQ(k.model.IdentificationDegree(1), 0);
    k.model.Estimate(1, 0.0, 0.0);
    const Values twoStage = k.model.EquationParameters(1, 0);
    k.model.Estimate(2, 0.0, 0.0);
    // X'X has condition number 2e8 (numpy.linalg.cond), and the estimates
    // move by about 40 times a change of kappa near 1 (relative): lambda is 1
    // to 1e-9, the estimates agree to 1e-7.
    EXPECT_NEAR(k.model.KValues()[0], 1.0, 1e-9);
    ExpectRelative(k.model.EquationParameters(1, 0), twoStage, 1e-7, "LIML of the exactly identified equation");
}

// The consumption equation written for total wages (equation 5) instead of
// consumption: LIML finds the same equation up to its scale, 2SLS does not.
TEST(KleinEstimates, LimlDoesNotDependOnTheNormalisation) {
    Klein byConsumption;
    byConsumption.Load();
    Klein byWages;
    SEM& w = byWages.model;
    for (int position : {kProfits, kTotalWages, kConstant, kProfitsLag}) w.SetIncluded(1, position, false);
    for (int position : {1, kProfits, kConstant, kProfitsLag}) w.SetIncluded(5, position, true);
    byWages.Load();

    // y1 + g14 y4 + g15 y5 = h11 + h17 y4(t-1) against y5 + g51 y1 + g54 y4 = h51 + h57 y4(t-1).
    auto ratios = [&](int method) {
        byConsumption.model.Estimate(method, 0.0, 0.0);
        w.Estimate(method, 0.0, 0.0);
        const Values c = byConsumption.model.EquationParameters(1, 0);
        const Values v = w.EquationParameters(5, 0);
        return Values{v[0] * c[1], v[1] * c[1] / c[0], v[2] * c[1] / c[2], v[3] * c[1] / c[3]};
    };
    ExpectRelative(ratios(2), Values(4, 1.0), 1e-8, "LIML");
    const Values twoStage = ratios(1);
    EXPECT_GT(std::fabs(twoStage[1] - 1.0), 0.1);
}

// --- Autoregressions ---------------------------------------------------------------

// y(t) = c z(t) + a1 y(t-1) + a2 y(t-2) + e(t), the lags 0 before the series
// (tests/data/ar/write_ar.R). R 4.2's lm(y ~ 0 + z + lag1 + lag2), with
// statsmodels OLS as the second source (klein_reference.py).
TEST(Autoregression, LeastSquaresWithTrend) {
    const struct {
        const char* folder;
        const char* trend;
        Values r;
        Values statsmodels;
        double tolerance;
    } cases[] = {
        // The constant and lags of about 580 make X'X ill-conditioned
        // (condition number about 6e7); R and statsmodels agree to 1e-12.
        {"lakehuron", "1", {580.14452891870508, 0.0030544803601103843, -0.005097119581396979},
         {580.14452891870394, 0.0030544803601124594, -0.0050971195813970154}, 1e-8},
        {"simulated", "1+0.1*t", {0.35243348978658018, 0.80804152313559741, -0.37167627187640495},
         {0.35243348978658018, 0.80804152313559741, -0.37167627187640506}, 1e-10},
    };
    for (const auto& c : cases) {
        TSM m;
        m.IncreaseOrder();
        m.IncreaseOrder();
        m.SetTrend(c.trend);
        LoadFolder(m, kData / "ar" / c.folder);
        m.Estimate(0, 0.0, 0.0);
        // h(1,1) the trend, h(1,2) and h(1,3) the lags.
        ExpectRelative(m.ParameterValues(), c.r, c.tolerance, std::string(c.folder) + " against R");
        ExpectRelative(m.ParameterValues(), c.statsmodels, c.tolerance, std::string(c.folder) + " against statsmodels");
        EXPECT_EQ(m.KValues(), Values{0.0});
    }
}

// --- Small models -----------------------------------------------------------------

// y = h z + u with z = t and u given, n = 6.
void BuildOneEquation(SEM& m, const Values& u) {
    m.AddEndogenous();
    m.AddExogenousExpression("t");
    m.SetIncluded(1, 2, true);
    m.SetParameters({0.0});
    m.SimulateExogenous(static_cast<int>(u.size()), nullptr, SEM::Progress::Silent);
    const std::span<const double> noise[] = {u};
    m.SimulateEndogenousFromSamples(std::span<const std::span<const double>>(noise), SEM::Progress::Silent);
}

TEST(OneEquation, EveryMethodIsLeastSquaresWhenZIsX) {
    SEM m;
    BuildOneEquation(m, {1.0, -2.0, 4.0, 3.0, 7.0, 5.0});
    // h = sum t u / sum t^2 = 86 / 91.
    for (int method = 0; method <= 5; ++method) {
        m.Estimate(method, 0.5, 0.0);
        EXPECT_NEAR(m.ParameterValues()[0], 86.0 / 91.0, 1e-14) << method;
    }
    m.Estimate(2, 0.0, 0.0);
    EXPECT_NEAR(m.KValues()[0], 1.0, 1e-14);
}

// With y = 0 the moments W_i and W are 0: LIML fails on the singular W, while
// GKE with xi1 = n - k_i - m_i + 1 = 5 never asks for lambda.
TEST(OneEquation, GkeWithoutItsLambdaTermComputesNoEigenvalue) {
    SEM m;
    BuildOneEquation(m, Values(6, 0.0));
    EXPECT_THROW(m.Estimate(2, 0.0, 0.0), ModelError);
    m.Estimate(5, 5.0, 2.5);
    // kappa = xi2 / (n - K) = 2.5 / 5.
    EXPECT_EQ(m.KValues(), Values{0.5});
    EXPECT_EQ(m.ParameterValues(), Values{0.0});
}

// Two equations, each with its own variable only, and no predetermined
// variable: nothing to estimate, lambda = 1.
TEST(NoPredeterminedVariables, KappasWithLambdaOneAndCoefficientsKept) {
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    const Values u1 = {1.0, 2.0, -1.0, 0.5};
    const Values u2 = {3.0, -2.0, 1.0, 4.0};
    const std::span<const double> noise[] = {u1, u2};
    m.SimulateExogenous(4, nullptr, SEM::Progress::Silent);
    m.SimulateEndogenousFromSamples(std::span<const std::span<const double>>(noise), SEM::Progress::Silent);
    const struct {
        int method;
        double xi1, xi2;
        double kappa;
    } cases[] = {{0, 0, 0, 0.0}, {1, 0, 0, 1.0}, {2, 0, 0, 1.0}, {3, 0, 2, 1.5}, {4, 0, 0, 0.75}, {5, 2, 1, 0.75}};
    for (const auto& c : cases) {
        m.Estimate(c.method, c.xi1, c.xi2);
        EXPECT_EQ(m.KValues(), Values(2, c.kappa)) << c.method;
        EXPECT_EQ(m.B().At(0, 0), 1.0);
        EXPECT_EQ(m.B().At(0, 1), 0.0);
    }
}

// --- Refusals -----------------------------------------------------------------------

struct Snapshot {
    explicit Snapshot(const SEM& m) : k(m.KValues()), parameters(m.ParameterValues()), B(m.B()), Gamma(m.Gamma()) {}
    Values k;
    Values parameters;
    TMatrix B;
    TMatrix Gamma;
};

void ExpectUnchanged(const SEM& m, const Snapshot& before, const std::string& what) {
    EXPECT_EQ(m.KValues(), before.k) << what;
    EXPECT_EQ(m.ParameterValues(), before.parameters) << what;
    ASSERT_EQ(m.B().Rows(), before.B.Rows()) << what;
    for (int i = 0; i < m.B().Rows(); ++i) {
        for (int j = 0; j < m.B().Cols(); ++j) EXPECT_EQ(m.B().At(i, j), before.B.At(i, j)) << what;
        for (int j = 0; j < m.Gamma().Cols(); ++j) EXPECT_EQ(m.Gamma().At(i, j), before.Gamma.At(i, j)) << what;
    }
}

TEST(EstimationRefusals, ModelLeftAsItWas) {
    const fs::path klein = kData / "klein";
    const struct {
        const char* what;
        // Changes the loaded, once estimated model (2SLS) so that the next
        // estimation is refused.
        void (*spoil)(SEM&);
        bool throws;
    } cases[] = {
        // Consumption with every predetermined variable: d_1 = 8 - 8 - 3 + 1 < 0.
        {"an unidentified system",
         [](SEM& m) {
             for (int position = 8; position <= 14; ++position) m.SetIncluded(1, position, true);
         },
         true},
        // Government wages read from the file of government spending: X'X singular.
        {"a duplicated column",
         [](SEM& m) {
             std::vector<std::string> paths;
             for (int p = 1; p <= m.VariableCount(); ++p) {
                 const std::string name = m.VariableNameOf(0, p == 10 ? 8 : p);
                 paths.push_back((kData / "klein" / (name + ".dat")).string());
             }
             m.LoadData(paths);
         },
         true},
        // Eight years for eight predetermined variables.
        {"n = K",
         [](SEM& m) {
             // In the test's own work folder.
             const fs::path folder = "klein_short";
             fs::create_directories(folder);
             std::vector<std::string> paths;
             for (int p = 1; p <= m.VariableCount(); ++p) {
                 const std::string name = m.VariableNameOf(0, p);
                 std::ifstream in(platform::ToOsPath((kData / "klein" / (name + ".dat")).string()));
                 std::string line;
                 std::getline(in, line);
                 std::getline(in, line);
                 std::ofstream out(folder / (name + ".dat"));
                 out << name << "\n0 8\n";
                 for (int t = 0; t < 8 && std::getline(in, line); ++t) out << line << "\n";
                 paths.push_back((folder / (name + ".dat")).string());
             }
             m.LoadData(paths);
             fs::remove_all(folder);
         },
         true},
        {"method 6", nullptr, false},
        {"method -1", nullptr, false},
    };
    for (const auto& c : cases) {
        Klein k;
        k.Load();
        k.model.Estimate(1, 0.0, 0.0);
        if (c.spoil != nullptr) c.spoil(k.model);
        const Snapshot before(k.model);
        const int method = std::string(c.what) == "method 6" ? 6 : std::string(c.what) == "method -1" ? -1 : 2;
        if (c.throws) {
            EXPECT_THROW(k.model.Estimate(method, 0.0, 0.0), ModelError) << c.what;
        } else {
            k.model.Estimate(method, 1.0, 1.0);
        }
        ExpectUnchanged(k.model, before, c.what);
    }
}

TEST(EstimationRefusals, NoData) {
    Klein k;
    EXPECT_THROW(k.model.Estimate(0, 0.0, 0.0), ModelError);
    SEM empty;
    empty.AddEndogenous();
    EXPECT_THROW(empty.Estimate(2, 0.0, 0.0), ModelError);
}

TEST(MethodName, TextsOfTheSixMethods) {
    const struct {
        int method;
        double xi1, xi2;
        const char* text;
    } cases[] = {
        {0, 1, 1, "OLS"},         {1, 1, 1, "2SLS"},           {2, 1, 1, "LIML"},
        {3, 0, 1, "FULLER(1)"},   {3, 9, 0.25, "FULLER(0.25)"}, {3, 0, -1, "FULLER(-1)"},
        {4, 1, 1, "SDUNB"},       {5, 1, 4, "GKE(1,4)"},        {5, 0.5, -2, "GKE(0.5,-2)"},
        {5, 1.0 / 3.0, 0, "GKE(0.3333333333333333,0)"},          {6, 0, 1, ""},
        {-1, 0, 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SEM::MethodName(c.method, c.xi1, c.xi2), c.text) << c.method;
    }
}

}  // namespace
