// The over-identification, t, GMM, LR and LM statistics on Klein's Model I
// (tests/data/klein) against R scripts written apart from the C++
// (equation_statistics_reference.R, R 4.2) and statsmodels' IV2SLS
// (equation_statistics_reference.py, statsmodels 0.13.5); their identities;
// the registry; and every criterion form against its workbench form.
//
// Klein's data need residual sums by normal equations (as the statistics'
// definitions group them), which lose digits beside R's QR: 1e-8 relative.

#include "models/ModelError.h"
#include "models/statistics/AndersonRubinStat.h"
#include "models/statistics/GMMStat.h"
#include "models/statistics/LMStat.h"
#include "models/statistics/LRStat.h"
#include "models/statistics/OverIdentStat.h"
#include "models/statistics/StatBase.h"
#include "models/statistics/TStat.h"
#include "tests/models/statistics/ModelFixtures.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace modeltest;
namespace fs = std::filesystem;

std::unique_ptr<SEM> Klein() {
    const fs::path folder = fs::path(VARKO_TEST_DATA) / "klein";
    auto m = std::make_unique<SEM>((folder / "klein.mdl").string());
    std::vector<std::string> paths;
    for (int p = 1; p <= m->VariableCount(); ++p) paths.push_back((folder / (m->VariableNameOf(0, p) + ".dat")).string());
    m->LoadData(paths);
    return m;
}

void ExpectRelative(double actual, double expected, const std::string& what, double tolerance = 1e-8) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what;
}

// Parameters 1 .. 12 are those of equations 1 to 3: g(1,4), g(1,5), h(1,1),
// h(1,7), g(2,4), h(2,1), h(2,6), h(2,7), g(3,6), h(3,1), h(3,5), h(3,8).
// The g entries are the negated usual coefficients, so their t changes sign.
TEST(TStatistic, KleinLeastSquaresAnd2SLSAgreeWithRAndStatsmodels) {
    const double ols[] = {2.1152727268679588,  19.933415487555195, 12.463822706894936, 0.99158238027039136,
                          4.9388641448301831,  1.8526580030972135, -4.1827488902290701, 3.3020153638761589,
                          13.560929206036716,  1.1787449516467348, 4.0816037212382685, 3.9037338094485432};
    // R by hand; statsmodels' IV2SLS agrees to 1e-12.
    const double tsls[] = {0.13187200664557128, 18.110689041135153, 11.277245237561365, 1.8137141356308903,
                           0.78023694793614395, 2.4188962026829008, -3.9297510576885943, 3.4043979093134711,
                           11.081554806853642,  1.1760703252676035, 4.0260010352795845, 3.3980631216288093};
    const bool isB[] = {true, true, false, false, true, false, false, false, true, false, false, false};
    auto m = Klein();
    const int n = m->SampleSize();
    m->SaveTrueCoefficients();  // stored coefficients 0
    for (int p = 1; p <= 12; ++p) {
        const double sign = isB[p - 1] ? -1.0 : 1.0;
        m->Estimate(0, 0.0, 0.0);
        ExpectRelative(TStat().Compute(*m, n, 0, p, 0), sign * ols[p - 1], "OLS, parameter " + std::to_string(p));
        // Put back: the stored coefficients are in force again.
        EXPECT_EQ(m->ParameterValues(), std::vector<double>(12, 0.0));
        m->Estimate(1, 0.0, 0.0);
        ExpectRelative(TStatistic(*m, n, p), sign * tsls[p - 1], "2SLS, parameter " + std::to_string(p));
    }
    // The estimate as the stored value gives exactly 0.
    m->Estimate(1, 0.0, 0.0);
    m->SaveTrueCoefficients();
    EXPECT_EQ(TStatistic(*m, n, 5), 0.0);
    EXPECT_THROW(TStatistic(*m, n, 0), ModelError);
    EXPECT_THROW(TStatistic(*m, n, 21), ModelError);
}

TEST(OverIdentStatistic, SarganLIMLAndExactIdentification) {
    auto m = Klein();
    const int n = m->SampleSize();
    m->Estimate(1, 0.0, 0.0);
    // R: Sargan's S by hand; ours is S / (1 - S / n).
    ExpectRelative(OverIdentStatistic(*m, n, 1), 15.06331595322019, "equation 1");
    ExpectRelative(OverIdentStatistic(*m, n, 2), 1.986666999839376, "equation 2");
    ExpectRelative(OverIdentStatistic(*m, n, 3), 30.853193780095427, "equation 3");
    std::vector<double> tsls;
    for (int i = 1; i <= 3; ++i) tsls.push_back(OverIdentStatistic(*m, n, i));
    // LIML: n (kappa_i - 1), and no method gives less.
    m->Estimate(2, 0.0, 0.0);
    for (int i = 1; i <= 3; ++i) {
        const double liml = OverIdentStatistic(*m, n, i);
        ExpectRelative(liml, n * (m->KValues()[i - 1] - 1.0), "LIML, equation " + std::to_string(i), 1e-7);
        EXPECT_GE(liml, -1e-9);
        EXPECT_LE(liml, tsls[i - 1] * (1 + 1e-9));
    }
    // Equations 4 to 6 include no predetermined variable or all the model's.
    EXPECT_THROW(OverIdentStatistic(*m, n, 5), ModelError);
    // An exactly identified equation by 2SLS: 0 up to rounding.
    auto two = TwoEquations();
    Simulate(*two, 40, {Noise1(40), Noise2(40)});
    two->Estimate(1, 0.0, 0.0);
    EXPECT_NEAR(OverIdentStatistic(*two, 40, 1), 0.0, 1e-9);
}

TEST(GMMAndLMStatistics, KleinAtStoredCoefficientsAgreeWithR) {
    struct Expected {
        double lm, gmm;
    };
    const Expected atZero[] = {{18.390079325976686, 59.892883269066544},
                               {0.51788754287100214, 0.42984278341576471},
                               {12.836677621729448, 26.732194253442259}};
    const Expected atHalf[] = {{15.927694209039217, 26.691095993877177},
                               {0.15601201249245084, 0.12724072830790406},
                               {10.216746256323013, 16.106890414160503}};
    auto m = Klein();
    const int n = m->SampleSize();
    for (int i = 1; i <= 3; ++i) {
        ExpectRelative(LMStatistic(*m, n, i), atZero[i - 1].lm, "LM at 0, equation " + std::to_string(i));
        ExpectRelative(GMMStatistic(*m, n, i), atZero[i - 1].gmm, "GMM at 0, equation " + std::to_string(i));
    }
    // Stored coefficients at the 2SLS estimate: both vanish; at half of it, R's values.
    m->Estimate(1, 0.0, 0.0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(LMStatistic(*m, n, i), 0.0, 1e-9);
        EXPECT_NEAR(GMMStatistic(*m, n, i), 0.0, 1e-9);
    }
    std::vector<double> half = m->ParameterValues();
    for (int p : {0, 1, 4, 8}) half[p] *= 0.5;  // the g entries of equations 1 to 3
    m->SetParameters(half);
    for (int i = 1; i <= 3; ++i) {
        ExpectRelative(LMStatistic(*m, n, i), atHalf[i - 1].lm, "LM at half, equation " + std::to_string(i));
        ExpectRelative(GMMStatistic(*m, n, i), atHalf[i - 1].gmm, "GMM at half, equation " + std::to_string(i));
    }
    // Equation 4 has its own endogenous variable only: LM 0, GMM has no law.
    EXPECT_EQ(LMStatistic(*m, n, 4), 0.0);
    EXPECT_THROW(GMMStatistic(*m, n, 4), ModelError);
}

TEST(LRStatistic, KleinAgreesWithRAndItsIdentities) {
    const double expected[] = {35.507251942021739, -0.051561487002678624, 3.7735906532103991};
    auto m = Klein();
    const int n = m->SampleSize();
    m->SaveTrueCoefficients();  // stored coefficients 0
    for (int i = 1; i <= 4; ++i) {
        m->Estimate(1, 0.0, 0.0);
        const double lr = LRStatistic(*m, n, i);
        if (i <= 3) {
            ExpectRelative(lr, expected[i - 1], "2SLS, equation " + std::to_string(i), 1e-7);
        } else {
            EXPECT_EQ(lr, 0.0);  // m_i = 1
        }
        EXPECT_EQ(m->ParameterValues(), std::vector<double>(12, 0.0)) << "B and Gamma put back";
        m->Estimate(2, 0.0, 0.0);
        EXPECT_GE(LRStatistic(*m, n, i), -1e-9) << "LIML, equation " << i;
    }
    // The estimate as the stored value.
    m->Estimate(2, 0.0, 0.0);
    m->SaveTrueCoefficients();
    EXPECT_EQ(LRStatistic(*m, n, 1), 0.0);
}

// GMM and LM never form an n x n matrix: at n = 100000 one would need 80 GB.
TEST(GMMAndLMStatistics, LongSamplesStayInLinearMemory) {
    auto m = TwoEquations();
    const int n = 100000;
    Simulate(*m, n, {Noise(n, 7919, 10007, 5003.0), Noise(n, 104729, 9973, 4986.0)});
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const double gmm = GMMStatistic(*m, n, 1);
    const double lm = LMStatistic(*m, n, 2);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_TRUE(std::isfinite(gmm) && gmm >= 0.0);
    EXPECT_TRUE(std::isfinite(lm) && lm >= 0.0);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200L * 1024) << "KB of peak memory added";
}

TEST(StatManager, TheSevenStatistics) {
    const StatManager& registry = StatManager::Instance();
    ASSERT_EQ(registry.Count(), 7);
    const char* captions[] = {"Статистика Хотеллинга", "Статистика Андерсона-Рубина", "Статистика GMM", "Статистика LR",
                              "Статистика LM", "Статистика переопределения", "t статистика"};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(registry.Caption(i), captions[i - 1]);
        EXPECT_EQ(registry.Find(captions[i - 1]), registry.At(i));
    }
    EXPECT_EQ(registry.Caption(7), "\x74\x20\xF1\xF2\xE0\xF2\xE8\xF1\xF2\xE8\xEA\xE0");
    EXPECT_EQ(registry.Find("статистика LR"), nullptr);
    EXPECT_EQ(registry.Find("Статистика LR "), nullptr);
    const bool gyp[] = {false, true, true, true, true, false, true};
    const bool tau[] = {true, false, false, false, false, false, false};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(registry.At(i)->HasParameter("Gyp"), gyp[i - 1]) << i;
        EXPECT_EQ(registry.At(i)->HasParameter("tau"), tau[i - 1]) << i;
        EXPECT_FALSE(registry.At(i)->HasParameter("method")) << i;
        EXPECT_EQ(registry.At(i)->RightTailed(), i != 7) << i;
    }
    EXPECT_EQ(registry.At(6)->Keys(), (std::vector<std::string>{"N", "n", "GSCH", "num_eq", "Method"}));
    EXPECT_EQ(registry.At(7)->Keys(), (std::vector<std::string>{"N", "n", "GSCH", "num_param", "Method", "Gyp"}));

    // K = 4 (z1, z2, z3, z4), equation 1 includes z1 and y2: k_i = 1, m_i = 2.
    SEM m;
    m.AddEndogenous();
    m.AddEndogenous();
    for (const char* f : {"1", "t", "sin(t)", "cos(t)"}) m.AddExogenousExpression(f);
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    Simulate(m, 100, {Noise1(100), Noise2(100)});
    EXPECT_EQ(registry.At(4)->LimitingLaw(m, 1), "Shift(Scale(D19(1.5),2),0)");  // LR
    EXPECT_EQ(registry.At(5)->LimitingLaw(m, 1), "Shift(Scale(D19(1.5),2),0)");  // LM
    EXPECT_EQ(registry.At(6)->LimitingLaw(m, 1), "Shift(Scale(D19(1),2),0)");    // d = 4 - 1 - 2 + 1
    EXPECT_EQ(registry.At(3)->LimitingLaw(m, 1), "Shift(Scale(D21(0.5,48),96),0)");
    EXPECT_EQ(registry.At(7)->LimitingLaw(m, 1), "Shift(Scale(DStudent(97),1),0)");
    EXPECT_EQ(registry.At(6)->LimitingLaw(m, 2), "Shift(Scale(D19(2),2),0)");  // y2 alone: d = 4 - 0 - 1 + 1
}

// Each criterion simulates, keeps the true coefficients as B0, estimates
// where it needs to and computes: the workbench form on the same data.
TEST(EquationCriteria, EqualTheWorkbenchFormsOnTheSameData) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<SemStatisticCriterion>()> criterion;
        const char* method;  // null: no estimate
        int methodIndex, equation, parameter;
        std::function<double(SEM&, int)> workbench;
    };
    const Case cases[] = {
        {"GMM", [] { return std::make_unique<Statistic_GMMStat>(); }, nullptr, 0, 1, 0,
         [](SEM& m, int n) { return GMMStatistic(m, n, 1); }},
        {"LM", [] { return std::make_unique<Statistic_LMStat>(); }, nullptr, 0, 2, 0,
         [](SEM& m, int n) { return LMStatistic(m, n, 2); }},
        {"LR by LIML", [] { return std::make_unique<Statistic_LRStat>(); }, "M_LIML", 2, 1, 0,
         [](SEM& m, int n) { return LRStatistic(m, n, 1); }},
        {"over-identification by 2SLS", [] { return std::make_unique<Statistic_OverIdentStat>(); }, "M_2SLS", 1, 2, 0,
         [](SEM& m, int n) { return OverIdentStatistic(m, n, 2); }},
        {"t by OLS, p = 4: equation 2, first", [] { return std::make_unique<Statistic_TStat>(); }, "M_OLS", 0, 0, 4,
         [](SEM& m, int n) { return TStatistic(m, n, 4); }},
        {"t by LIML, p = 2", [] { return std::make_unique<Statistic_TStat>(); }, "M_LIML", 2, 0, 2,
         [](SEM& m, int n) { return TStatistic(m, n, 2); }},
    };
    // An over-identified second equation: y2 on z1 only, z2 and z3 excluded.
    auto build = [] {
        auto m = TwoEquations();
        m->SetIncluded(2, 5, false);
        m->SetParameters({0.4, 1.0, 0.5, -0.3, -0.5});
        return m;
    };
    const std::vector<std::vector<double>> noise = {Noise1(60), Noise2(60)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto expectedModel = build();
        Simulate(*expectedModel, 50, noise);
        expectedModel->SaveTrueCoefficients();
        double expected = 0.0;
        try {
            if (c.method != nullptr) expectedModel->Estimate(c.methodIndex, 0.5, 2.0);
            expected = c.workbench(*expectedModel, 50);
        } catch (const ModelError&) {
            ADD_FAILURE() << c.what << ": the workbench form failed";
            continue;
        }

        CurrentModel current(build());
        const Snapshot before(*current);
        auto request = Request({60, 50}, noise);
        request->Set(NewParameterString("method", c.method != nullptr ? c.method : "M_OLS"));
        request->Set(NewParameterDouble("xi1", 0.5));
        request->Set(NewParameterDouble("xi2", 2.0));
        request->Set(NewParameterInt("num_eq", c.equation));
        request->Set(NewParameterInt("num_param", c.parameter));
        EXPECT_EQ(c.criterion()->Statistic(request.get()), expected) << c.what;
        EXPECT_NE(expected, 0.0) << c.what;
        EXPECT_TRUE(Snapshot(*current) == before) << c.what;
        // Without its key: no statistic.
        request->Remove(c.parameter > 0 ? "num_param" : "num_eq");
        EXPECT_EQ(c.criterion()->Statistic(request.get()), kNoStatistic) << c.what;
    }
}

}  // namespace
