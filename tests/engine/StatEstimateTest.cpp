// Estimation by the older engine: maximum likelihood by both maximisers,
// interval and censored data, interval estimates, L-estimates, and the
// trace file.

#include <gtest/gtest.h>

#include <string>

#include <cmath>

#include "distributions/DLn.h"
#include "engine/StatMaximizers.h"
#include "samples/SearchCore.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/samples/LungData.h"
#include "tests/support/TestSupport.h"

using namespace enginetest;

namespace {

const std::vector<double> kNormalData = {1.4895, 5.4035, 5.8826, 2.9757, 1.595,  2.1137, 2.8579,
                                         1.366,  6.2479, 3.3785, 4.5238, 3.825,  4.6533, 3.0619,
                                         1.9681, 4.9766, 2.2215, 1.6994, 4.606,  1.5617};

// Starting values from the Stat itself, then the estimate.
long double StartAndEstimate(Stat& stat) {
    stat.InitialApproximation();
    return stat.Estimate();
}

}  // namespace

TEST(StatEstimate, MaximumLikelihoodOfExactSamplesMatchesScipy) {
    // Fixtures drawn with numpy (default_rng(59)), rounded to 4 decimals. scipy.stats.norm.fit:
    // (3.32038, 1.5510399935527128); gamma and Weibull (location 0) by
    // scipy.optimize.brentq on their likelihood equations (scipy.stats.gamma.fit(x, floc=0)
    // agrees to 1e-15; weibull_min.fit stops 1e-8 short).
    struct Case {
        const char* name;
        std::vector<double> data;
        std::function<std::unique_ptr<Distribution>()> law;
        int shapeKind;
        double shape, scale;
    };
    const Case cases[] = {
        {"normal", kNormalData, [] { return Normal(2, 1); }, kShiftKind, 3.32038, 1.5510399935527128},
        {"gamma",
         {1.2022, 4.0015, 1.9063, 5.6035, 5.0992, 1.9361, 3.7015, 0.7618, 2.2949, 2.9078, 2.2577, 1.745, 7.7829,
          4.8055, 0.2606, 1.4203, 4.2736, 1.0069, 1.8484, 4.2675, 2.6899, 1.6566, 4.1473, 2.8115, 2.6165},
         [] { return std::unique_ptr<Distribution>(new DScale(new D19(1, 1), 1, 1)); }, kShapeKind,
         2.562144966943401, 1.1397481554229747},
        {"Weibull",
         {0.666, 3.4046, 1.9069, 2.5263, 2.4717, 0.3473, 1.1168, 1.9732, 1.0724, 1.7088, 1.7443, 0.651, 0.8753,
          0.2398, 0.7264, 3.1295, 2.5168, 0.6623, 4.1712, 2.561, 1.3435, 4.55, 2.7151, 0.1557, 0.3748},
         [] { return std::unique_ptr<Distribution>(new DScale(new D14(1, 1), 1, 1)); }, kShapeKind,
         1.4211232379383238, 1.9175046130615219},
    };
    for (const auto& c : cases) {
        for (int search : {4, 5, 2}) {
            SCOPED_TRACE(std::string(c.name) + " rule " + std::to_string(search));
            auto sample = Exact(c.data);
            auto law = c.law();
            StatOpt o = Options(0, 0, search);
            auto stat = MakeStat(*sample, *law, o);
            const long double f = StartAndEstimate(*stat);
            const int shape = IndexOfKind(*law, c.shapeKind);
            const int scale = IndexOfKind(*law, kScaleKind);
            ASSERT_GE(shape, 0);
            ASSERT_GE(scale, 0);
            EXPECT_NEAR(law->GetParameter(shape), c.shape, 2e-6 * c.shape);
            EXPECT_NEAR(law->GetParameter(scale), c.scale, 2e-6 * c.scale);
            EXPECT_EQ(static_cast<double>(f), static_cast<double>(stat->LogLikelihood()));
        }
    }
}

TEST(StatEstimate, CensoredLungFitsMatchRWhateverTheUnit) {
    // References, Rscript with R 4.2.2: survreg(Surv(time, status) ~ 1, lung, dist = "weibull" or
    // "lognormal", control = survreg.control(rel.tolerance = 1e-13)): Weibull scale exp(coef)
    // 417.758665374246, shape 1/scale 1.3168401715777; log-normal meanlog 5.66330496220637, sdlog
    // 1.09763926976839. Gamma: optim on the censored log-likelihood (Nelder-Mead then BFGS, reltol
    // 1e-16): shape 1.47808359240055, scale 266.177720314207 (fitdistrplus::fitdistcens and nlm
    // agree to 1e-7).
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Distribution>()> law;
        double shape, scale;  // parameters 0 and 1
        bool logScale;  // the "scale" is the log-normal's meanlog: it moves by -ln(unit)
    };
    const Case cases[] = {
        {"Weibull", [] { return std::unique_ptr<Distribution>(new DScale(new D14(1, 1), 1, 1)); }, 1.3168401715777, 417.758665374246, false},
        {"gamma", [] { return std::unique_ptr<Distribution>(new DScale(new D19(1, 1), 1, 1)); }, 1.47808359240055, 266.177720314207, false},
        {"log-normal", [] { return std::unique_ptr<Distribution>(new DLn(Normal(0, 1).release())); }, 1.09763926976839, 5.66330496220637, true},
    };
    for (const auto& c : cases) {
        double shape[2] = {0, 0}, scale[2] = {0, 0};
        for (int u = 0; u < 2; ++u) {
            const double unit = u == 0 ? 1 : 100;
            SCOPED_TRACE(std::string(c.name) + " in units of " + std::to_string(unit));
            auto sample = lungdata::Sample(unit);
            auto law = c.law();
            // The program's default options: search rule 4, tolerances 1e-11, 100 iterations.
            const StatOpt defaults;
            auto stat = MakeStat(*sample, *law, defaults);
            StartAndEstimate(*stat);
            EXPECT_FALSE(stat->notConverged);
            shape[u] = law->GetParameter(0);
            scale[u] = c.logScale ? law->GetParameter(1) + std::log(unit) : law->GetParameter(1) * unit;
            EXPECT_NEAR(shape[u], c.shape, 1e-6 * c.shape);
            EXPECT_NEAR(scale[u], c.scale, 1e-6 * c.scale);
        }
        EXPECT_NEAR(shape[1], shape[0], 1e-6 * shape[0]) << c.name;
        EXPECT_NEAR(scale[1], scale[0], 1e-6 * scale[0]) << c.name;
    }
}

TEST(StatEstimate, IntervalAndCensoredNormalDataMatchFitdistcens) {
    // R fitdistrplus::fitdistcens(d, "norm", control = list(reltol = 1e-14)) with left = c(1.2,
    // 2.5, 3.1, NA, 4.0, 0.7, 2.2, NA, 5.5, 3.3, 1.9, 2.8), right = c(1.2, 3.0, 3.1, 1.0, 4.0,
    // 0.7, 2.6, 0.5, NA, 3.3, 2.4, NA): mean 2.46055767244983, sd 1.95034149607765, loglik
    // -23.0980335877846.
    auto sample = MakeSample({Observation(1, 1.2, 1.2, 1), Observation(2, 2.5, 3.0, 1), Observation(3, 3.1, 3.1, 1),
                              Observation(4, -1e100, 1.0, 1), Observation(5, 4.0, 4.0, 1), Observation(6, 0.7, 0.7, 1),
                              Observation(7, 2.2, 2.6, 1), Observation(8, -1e100, 0.5, 1), Observation(9, 5.5, 1e100, 1),
                              Observation(10, 3.3, 3.3, 1), Observation(11, 1.9, 2.4, 1), Observation(12, 2.8, 1e100, 1)});
    auto law = Normal(2, 1.5);
    auto stat = MakeStat(*sample, *law, Options(0, 0));
    const long double f = stat->Estimate();
    EXPECT_NEAR(law->GetParameter(esttest::kShift), 2.46055767244983, 1e-7);
    EXPECT_NEAR(law->GetParameter(esttest::kScale), 1.95034149607765, 1e-7);
    EXPECT_NEAR(static_cast<double>(f), -23.0980335877846, 1e-10);
}

TEST(StatEstimate, NewtonForOneParameterWithItsTrace) {
    TraceScope trace(4);
    auto sample = Exact(kNormalData);
    auto law = Normal(1.0, 1.5510399935527128, 0);
    law->SetEstimated(esttest::kShift, 1);
    StatOpt o = Options(0);
    o.newton = 1;
    o.eps = 1e-10;
    auto stat = MakeStat(*sample, *law, o);
    stat->Estimate();
    // The mean, as scipy.stats.norm.fit gives it: 3.32038.
    EXPECT_NEAR(law->GetParameter(esttest::kShift), 3.32038, 1e-9);
    const std::string text = varko::test::ReadFileBytes(kTraceFileName);
    for (const char* line : {"\n Метод Ньютона \n", "\n Начальное значение x = 1, f = ", "\n Удачная тройка (",
                             "\n 2-я производная ", "\n 1-я производная ", "\n x_опт = ", "\n x = ",
                             "\n\nОптимальное значение                      3.32038",
                             "\nЧисло вычислений 2-й производной          "})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // From a start that is not a point of the law, nothing happens but a log line.
    LogConfig log;
    stat->logConfig = &log;
    law->SetParameter(esttest::kScale, -1);
    const double shift = law->GetParameter(esttest::kShift);
    const std::size_t from = sampletest::LogText().size();
    EXPECT_EQ(NewtonMaximize1D(stat.get(), esttest::kShift, 1e-8, 1e-8), 0);
    EXPECT_EQ(law->GetParameter(esttest::kShift), shift);
    EXPECT_EQ(law->GetParameter(esttest::kScale), -1);
    EXPECT_EQ(sampletest::LogCount("Начальное значение не допустимо", from), 1);
}

TEST(StatEstimate, DirectionSearchTraceAtLevelFour) {
    TraceScope trace(4);
    auto sample = Exact(kNormalData);
    auto law = Normal(2, 1);
    auto stat = MakeStat(*sample, *law, Options(0, 0, 4));
    stat->Estimate();
    const std::string text = varko::test::ReadFileBytes(kTraceFileName);
    for (const char* line :
         {"\n Метод поиска 4\n", "\n Точность по переменным 1e-12, по функции 1e-12\n", "\nНач. значение функции ",
          "\n_0_", "\nt[0]=", "\ts[1]=", "\nНаправление поиска: градиент", "\nНаправление поиска: сопряженный градиент(1)",
          "\n<<<", "\nla=", "\n>>>", "\n t[1]=", "\t df/dt[0]=", "\nf(t) = ", "\ndf/dt=",
          "\n\nМаксимум функции                          -37.1573", "\nЧисло итераций                            ",
          "\nЧисло вычислений функции                  ", "\nЧисло вычислений производной по параметру "})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Level 3 leaves out the line-search points.
    SetTraceLevel(3);
    law->SetParameter(esttest::kShift, 2);
    stat->Estimate();
    const std::string brief = varko::test::ReadFileBytes(kTraceFileName);
    EXPECT_NE(brief.find("\n Метод поиска 4\n"), std::string::npos);
    EXPECT_EQ(brief.find("\nla="), std::string::npos);
    EXPECT_EQ(brief.find("\n<<<"), std::string::npos);
}

TEST(StatEstimate, NoIterationsLeaveTheLawAndRepeatedCallsAgree) {
    auto sample = Exact(kNormalData);
    {
        MaxIterationScope none(0);
        auto law = Normal(2, 1);
        auto stat = MakeStat(*sample, *law, Options(0, 0, 0));
        const long double start = stat->Objective();
        EXPECT_EQ(stat->Estimate(), start);
        EXPECT_EQ(law->GetParameter(0), 1);
        EXPECT_EQ(law->GetParameter(1), 2);
    }
    // Random directions: the generator is seeded in each call.
    for (int rule : {0, 1, 5}) {
        SCOPED_TRACE(rule);
        auto a = Normal(2, 1), b = Normal(2, 1);
        auto sa = MakeStat(*sample, *a, Options(0, 0, rule));
        auto sb = MakeStat(*sample, *b, Options(0, 0, rule));
        MaxIterationScope few(rule == 0 ? 7 : 100);
        EXPECT_EQ(sa->Estimate(), sb->Estimate());
        EXPECT_EQ(a->GetParameter(0), b->GetParameter(0));
        EXPECT_EQ(a->GetParameter(1), b->GetParameter(1));
    }
}

TEST(StatEstimate, IntervalEstimatesOfAnExactSampleCloseOnThePointEstimate) {
    auto sample = Exact(kNormalData);
    auto law = Normal(3.3, 1.5);
    StatOpt o = Options(0);
    o.est_type = 1;
    o.search = 2;
    auto stat = MakeStat(*sample, *law, o);
    EXPECT_EQ(stat->Estimate(), 0);
    EXPECT_EQ(stat->est_subj, 2);
    EXPECT_EQ(stat->est_type, 1);
    EXPECT_NEAR(law->GetParameter(esttest::kShift), 3.32038, 1e-5);
    EXPECT_NEAR(law->GetParameter(esttest::kScale), 1.5510399935527128, 1e-5);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(stat->lowerEnds[i], law->GetParameter(i));
        EXPECT_GE(stat->upperEnds[i], law->GetParameter(i));
        // -(L - target)^2 is flat to the fourth order at the estimate, so its tolerance of 1e-8
        // leaves the ends about 1e-5 away.
        EXPECT_NEAR(stat->lowerEnds[i], law->GetParameter(i), 1e-4);
        EXPECT_NEAR(stat->upperEnds[i], law->GetParameter(i), 1e-4);
    }
}

TEST(StatEstimate, IntervalEstimatesOfIntervalDataBracketTheOptimisticEstimate) {
    auto sample = MakeSample({Observation(1, 1.0, 1.6, 2), Observation(2, 2.5, 3.0, 1), Observation(3, 3.1, 3.4, 3),
                              Observation(4, 4.0, 4.9, 1), Observation(5, 0.2, 0.9, 1), Observation(6, 2.2, 2.6, 2)});
    auto law = Normal(2.5, 1.2);
    law->SetEstimated(esttest::kScale, 0);  // a fixed parameter's ends are its value
    StatOpt o = Options(0);
    o.est_type = 1;
    auto stat = MakeStat(*sample, *law, o);
    stat->Estimate();
    const double shift = law->GetParameter(esttest::kShift);
    EXPECT_LT(stat->lowerEnds[esttest::kShift], shift - 0.05);
    EXPECT_GT(stat->upperEnds[esttest::kShift], shift + 0.05);
    EXPECT_EQ(stat->lowerEnds[esttest::kScale], 1.2);
    EXPECT_EQ(stat->upperEnds[esttest::kScale], 1.2);
    EXPECT_EQ(law->GetParameter(esttest::kScale), 1.2);
    // At either end the optimistic log-likelihood has come down to the pessimistic maximum.
    for (double end : {stat->lowerEnds[esttest::kShift], stat->upperEnds[esttest::kShift]}) {
        law->SetParameter(esttest::kShift, end);
        stat->est_type = 0;
        EXPECT_NEAR(static_cast<double>(stat->LogLikelihood()), stat->targetValue, 1e-3);
    }
}

TEST(StatEstimate, IntervalEstimationWithoutAnObjectiveEstimatesNothing) {
    auto sample = Exact(kNormalData);
    auto law = Normal(3, 1.5);
    StatOpt o = Options(6);
    o.est_type = 1;
    LogConfig log;
    auto stat = MakeStat(*sample, *law, o);
    stat->logConfig = &log;
    const std::size_t from = sampletest::LogText().size();
    EXPECT_EQ(stat->Estimate(), 0);
    EXPECT_EQ(law->GetParameter(esttest::kShift), 3);
    EXPECT_EQ(stat->lowerEnds[esttest::kShift], 3);
    EXPECT_EQ(stat->upperEnds[esttest::kScale], 1.5);
    EXPECT_EQ(sampletest::LogCount("Интервальное оценивание невозможно", from), 1);
}

TEST(StatEstimate, LEstimatesFollowOgawasFormulas) {
    // numpy with scipy.stats.norm.ppf/pdf and expon.ppf/pdf at the levels j/8: u_j, f_j,
    // K1 = sum Df^2/p, K2 = sum Dg^2/p, K3 = sum Df Dg/p, mu = sum (K2 a - K3 b) X / Q,
    // sigma = sum (K1 b - K3 a) X / Q; the sample quantile of each level the first value whose
    // running share exceeds it. Normal: 3.2568881490927555, 1.765891139335285; exponential,
    // scale only: 1.2912493870223245.
    auto sample = Exact(kNormalData);
    auto law = Normal(0, 1);
    auto stat = MakeStat(*sample, *law, Options(6));
    EXPECT_EQ(stat->Estimate(), 0);
    EXPECT_NEAR(law->GetParameter(esttest::kShift), 3.2568881490927555, 1e-12);
    EXPECT_NEAR(law->GetParameter(esttest::kScale), 1.765891139335285, 1e-12);

    // An exponential law shifted by a threshold (kind 64): the threshold is left alone.
    auto expSample = Exact({0.21, 1.7, 0.05, 0.9, 2.8, 0.44, 1.1, 0.6, 3.9, 0.31, 0.75, 1.35});
    std::unique_ptr<Distribution> expLaw(new DShift(new DScale(new D1(), 1, 1), 0, 1));
    const int threshold = IndexOfKind(*expLaw, kLowerThresholdKind);
    const int scale = IndexOfKind(*expLaw, kScaleKind);
    ASSERT_GE(threshold, 0);
    ASSERT_GE(scale, 0);
    auto expStat = MakeStat(*expSample, *expLaw, Options(6));
    expStat->Estimate();
    EXPECT_EQ(expLaw->GetParameter(threshold), 0);
    // The exponential quantiles come from the law's inversion, to 1e-10.
    EXPECT_NEAR(expLaw->GetParameter(scale), 1.2912493870223245, 1e-9);
}

TEST(StatEstimate, MinimumDistanceMethodsAndMethodsWithoutAction) {
    // Minimum Kolmogorov distance by the gap objective and by the distance itself give a fit
    // whose distance is no larger than the likelihood fit's.
    auto sample = Exact(kNormalData);
    auto ml = Normal(3.32038, 1.5510399935527128);
    auto mlStat = MakeStat(*sample, *ml, Options(2));
    const long double mlDistance = mlStat->KolmogorovDistanceCentre();
    for (int method : {2, 4, 5}) {
        SCOPED_TRACE(method);
        auto law = Normal(3.32038, 1.5510399935527128);
        auto stat = MakeStat(*sample, *law, Options(method, 0, 2));
        const long double start = stat->Objective();
        const long double best = stat->Estimate();
        EXPECT_GE(best, start);
        EXPECT_EQ(static_cast<double>(best), static_cast<double>(stat->Objective()));
        if (method == 2) {
            EXPECT_LE(stat->KolmogorovDistanceCentre(), mlDistance);
        }
    }
    for (int method : {1, 3, 7}) {
        auto law = Normal(3, 1.5);
        auto stat = MakeStat(*sample, *law, Options(method));
        EXPECT_EQ(stat->Estimate(), 0);
        EXPECT_EQ(law->GetParameter(esttest::kShift), 3);
    }
}
