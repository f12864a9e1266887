// The two estimation paths, the older engine's Stat and the newer
// EstimateLaw, on the same fits: both reach R's maximum in any unit of the
// data, and say so where a search cannot.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/GuiThread.h"
#include "distributions/DLn.h"
#include "params/GroupingSettings.h"
#include "samples/EstimateParameters.h"
#include "samples/SearchCore.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/samples/LungData.h"

using namespace enginetest;

namespace {

using LawMaker = std::function<std::unique_ptr<Distribution>()>;

std::unique_ptr<Distribution> Weibull() { return std::unique_ptr<Distribution>(new DScale(new D14(1, 1), 1, 1)); }
std::unique_ptr<Distribution> Gamma() { return std::unique_ptr<Distribution>(new DScale(new D19(1, 1), 1, 1)); }
std::unique_ptr<Distribution> LogNormal() { return std::unique_ptr<Distribution>(new DLn(Normal(0, 1).release())); }

struct Fit {
    double p0 = 0, p1 = 0;
    std::string problem;
};

// The older engine with the options (the program's defaults unless given).
Fit ByStat(Sample& sample, const Distribution& start, const StatOpt& options = StatOpt()) {
    std::unique_ptr<Distribution> law(start.Clone());
    auto stat = MakeStat(sample, *law, options);
    stat->InitialApproximation();
    stat->Estimate();
    return {law->GetParameter(0), law->GetParameter(1), stat->estimationProblem};
}

// The newer path with the same options.
Fit ByEstimateLaw(Sample& sample, const Distribution& start, const StatOpt& options = StatOpt()) {
    EstimationReport report;
    auto law = EstimateLaw(sample, start, nullptr, options, GroupingSettings(), false);
    if (!law) return {0, 0, report.Problem().empty() ? "null" : report.Problem()};
    return {law->GetParameter(0), law->GetParameter(1), report.Problem()};
}

Fit ByPath(int path, Sample& sample, const Distribution& start, const StatOpt& options = StatOpt()) {
    return path == 0 ? ByStat(sample, start, options) : ByEstimateLaw(sample, start, options);
}
const char* PathName(int path) { return path == 0 ? " Stat" : " EstimateLaw"; }

// A grouped sample (type 3) of the counts on [a[i], b[i]), every value
// divided by unit.
std::unique_ptr<Sample> Grouped(const std::vector<double>& a, const std::vector<double>& b,
                                const std::vector<std::int64_t>& counts, double unit = 1) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < a.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), a[i] / unit, b[i] / unit, counts[i]);
    return MakeSample(records, 3);
}

// 172 values of a Weibull-like law in 8 groups.
std::unique_ptr<Sample> GroupedWeibull(double unit = 1) {
    return Grouped({0, 25, 50, 75, 100, 125, 150, 200}, {25, 50, 75, 100, 125, 150, 200, 300},
                   {10, 28, 36, 34, 27, 18, 14, 5}, unit);
}

StatOpt PointType(int type) {
    StatOpt o;
    o.est_subj = type;
    return o;
}

}  // namespace

TEST(EstimationPaths, CensoredLungFitsMatchSurvregInEveryUnitByBothPaths) {
    // References, Rscript with R 4.2.2: survreg(Surv(time, status) ~ 1, lung, dist = "weibull" or
    // "lognormal", control = survreg.control(rel.tolerance = 1e-13)): Weibull scale exp(coef)
    // 417.758665374246, shape 1/scale 1.3168401715777; log-normal meanlog 5.66330496220637, sdlog
    // 1.09763926976839. Gamma: optim on the censored log-likelihood (Nelder-Mead then BFGS, reltol
    // 1e-16): shape 1.47808359240055, scale 266.177720314207.
    struct Case {
        const char* name;
        LawMaker law;
        double p0, p1;   // parameters 0 and 1 in days
        bool logScale;   // parameter 1 is the log-normal's meanlog: it moves by -ln(unit)
    };
    const Case cases[] = {
        {"Weibull", Weibull, 1.3168401715777, 417.758665374246, false},
        {"gamma", Gamma, 1.47808359240055, 266.177720314207, false},
        {"log-normal", LogNormal, 1.09763926976839, 5.66330496220637, true},
    };
    for (const auto& c : cases)
        for (double unit : {1e5, 1.0, 1e-3}) {
            for (int path = 0; path < 2; ++path) {
                SCOPED_TRACE(std::string(c.name) + (path == 0 ? " Stat" : " EstimateLaw") + " unit " +
                             std::to_string(unit));
                auto sample = lungdata::Sample(unit);
                const auto start = c.law();
                const Fit fit = path == 0 ? ByStat(*sample, *start) : ByEstimateLaw(*sample, *start);
                EXPECT_EQ(fit.problem, "");
                const double p1 = c.logScale ? fit.p1 + std::log(unit) : fit.p1 * unit;
                EXPECT_NEAR(fit.p0, c.p0, 1e-6 * c.p0);
                EXPECT_NEAR(p1, c.p1, 1e-6 * c.p1);
            }
        }
}

TEST(EstimationPaths, GroupedWeibullFitsMatchROnTheGroupsAndOnTheirMidpointsInEveryUnit) {
    // References, Rscript with R 4.2.2 on the groups a = c(0,25,50,75,100,125,150,200), b = c(25,50,
    // 75,100,125,150,200,300), f = c(10,28,36,34,27,18,14,5): nlminb (rel.tol = x.tol = 1e-15) from
    // optim (Nelder-Mead then BFGS, reltol 1e-16) on sum(f * log(pweibull(b) - pweibull(a))): shape
    // 1.94971433356, scale 101.223587013 (both optimisers agree to 1e-12); on the midpoints ("CENTER"),
    // sum(f * dweibull((a + b) / 2, log = TRUE)): shape 1.85763361666, scale 102.308986902 (optim BFGS
    // agrees to 2e-10).
    struct Case {
        int pointType;
        double shape, scale;
    };
    for (const Case& c : {Case{0, 1.94971433356, 101.223587013}, Case{1, 1.85763361666, 102.308986902}})
        for (double unit : {1e5, 1.0, 1e-3})
            for (int path = 0; path < 2; ++path) {
                SCOPED_TRACE(std::string("point type ") + std::to_string(c.pointType) + PathName(path) + " unit " +
                             std::to_string(unit));
                auto sample = GroupedWeibull(unit);
                const Fit fit = ByPath(path, *sample, *Weibull(), PointType(c.pointType));
                EXPECT_EQ(fit.problem, "");
                EXPECT_NEAR(fit.p0, c.shape, 1e-6 * c.shape);
                EXPECT_NEAR(fit.p1 * unit, c.scale, 1e-6 * c.scale);
            }
}

TEST(EstimationPaths, PessimistAndOptimistPointTypesReachTheirMaximaOrSayTheyFailed) {
    // References, Rscript with R 4.2.2 on the log-normal groups a = c(5,10,20,40,80,160), b = c(10,
    // 20,40,80,160,320), f = c(12,30,45,38,20,7), from four starts, optim (Nelder-Mead, reltol 1e-16,
    // twice) then nlminb: "PESSIMIST" sum(f * log(pmin(dlnorm(a), dlnorm(b)))) sdlog 1.06234534,
    // meanlog 3.77773631; "OPTIMIST", the density at the mode exp(meanlog - sdlog^2) clamped into each
    // group, sdlog 0.683918649, meanlog 3.37500656 (the four starts agree to 5e-8: the maximum sits on
    // a kink).
    auto sample = Grouped({5, 10, 20, 40, 80, 160}, {10, 20, 40, 80, 160, 320}, {12, 30, 45, 38, 20, 7});
    struct Case {
        int pointType;
        double sdlog, meanlog;
    };
    for (const Case& c : {Case{3, 1.06234534, 3.77773631}, Case{2, 0.683918649, 3.37500656}})
        for (int path = 0; path < 2; ++path) {
            SCOPED_TRACE(std::string("point type ") + std::to_string(c.pointType) + PathName(path));
            const Fit fit = ByPath(path, *sample, *LogNormal(), PointType(c.pointType));
            EXPECT_EQ(fit.problem, "");
            EXPECT_NEAR(fit.p0, c.sdlog, 1e-6 * c.sdlog);
            EXPECT_NEAR(fit.p1, c.meanlog, 1e-6 * c.meanlog);
        }
    // A group from 0 has no positive smallest density (the log-normal's is 0 there): no pessimist point
    // exists, and both paths say so.
    auto fromZero = Grouped({0, 10, 20}, {10, 20, 40}, {5, 9, 4});
    for (int path = 0; path < 2; ++path) {
        SCOPED_TRACE(PathName(path));
        const Fit fit = ByPath(path, *fromZero, *LogNormal(), PointType(3));
        EXPECT_EQ(fit.problem.rfind("оценка не сошлась: в найденной точке целевая функция не вычисляется", 0), 0u)
            << fit.problem;
    }
}

// A search that runs out of iterations gives its point with the warning; one
// stopped, or ended where the objective cannot be had, gives no estimate.
TEST(EstimationPaths, BothPathsSayWhenTheirSearchFellShort) {
    auto sample = lungdata::Sample();
    {
        MaxIterationScope limit(10);
        for (int path = 0; path < 2; ++path) {
            SCOPED_TRACE(PathName(path));
            const Fit fit = ByPath(path, *sample, *LogNormal());
            EXPECT_EQ(fit.problem, "оценка не сошлась за 10 итераций");
            EXPECT_GT(fit.p0, 0);
        }
    }
    {
        const GuiWaitStopCheck stop([] { return true; });
        EstimationReport report;
        EXPECT_EQ(EstimateLaw(*sample, *LogNormal(), nullptr, StatOpt(), GroupingSettings(), false), nullptr);
        EXPECT_EQ(report.Problem(), "оценка не сошлась: поиск остановлен");

        auto law = LogNormal();
        const StatOpt defaults;
        auto stat = MakeStat(*sample, *law, defaults);
        stat->InitialApproximation();
        stat->Estimate();
        EXPECT_TRUE(stat->estimateFailed);
        EXPECT_EQ(stat->estimationProblem, "оценка не сошлась: поиск остановлен");
    }
}

// Complete samples in units from 1e-6 to 1e6, under exact and numeric
// derivatives: both paths reach the same maximum, brought back to the unit.
TEST(EstimationPaths, CompleteSamplesFitTheSameInEveryUnitByBothPaths) {
    // Fixtures drawn with numpy (default_rng(59)), rounded to 4 decimals. References: normal,
    // scipy.stats.norm.fit (3.32038, 1.5510399935527128); gamma (location 0) by scipy.optimize.brentq
    // on its likelihood equations (gamma.fit(x, floc=0) agrees to 1e-15); Weibull and log-normal,
    // R 4.2.2 fitdistrplus::fitdist(x, "weibull", control = list(reltol = 1e-15)): shape
    // 1.42112320995636, scale 1.91750459322852, and fitdist(x, "lnorm"): meanlog 0.234753567193766,
    // sdlog 0.89375480293426.
    const std::vector<double> normal = {1.4895, 5.4035, 5.8826, 2.9757, 1.595, 2.1137, 2.8579, 1.366, 6.2479, 3.3785,
                                        4.5238, 3.825, 4.6533, 3.0619, 1.9681, 4.9766, 2.2215, 1.6994, 4.606, 1.5617};
    const std::vector<double> gamma = {1.2022, 4.0015, 1.9063, 5.6035, 5.0992, 1.9361, 3.7015, 0.7618, 2.2949,
                                       2.9078, 2.2577, 1.745,  7.7829, 4.8055, 0.2606, 1.4203, 4.2736, 1.0069,
                                       1.8484, 4.2675, 2.6899, 1.6566, 4.1473, 2.8115, 2.6165};
    const std::vector<double> weibull = {0.666, 3.4046, 1.9069, 2.5263, 2.4717, 0.3473, 1.1168, 1.9732, 1.0724,
                                         1.7088, 1.7443, 0.651, 0.8753, 0.2398, 0.7264, 3.1295, 2.5168, 0.6623,
                                         4.1712, 2.561, 1.3435, 4.55, 2.7151, 0.1557, 0.3748};
    struct Case {
        const char* name;
        const std::vector<double>& data;
        LawMaker law;
        int first, second;  // kinds of the parameters compared; -1: parameters 0 and 1
        double a, b;        // their values in the data's own unit
        bool aInUnit;       // a is a location or scale: it divides by the unit
        bool bLog;          // b is a log-normal's meanlog: it moves by -ln(unit); otherwise a scale
    };
    const Case cases[] = {
        {"normal", normal, [] { return Normal(2, 1); }, kShiftKind, kScaleKind, 3.32038, 1.5510399935527128, true,
         false},
        {"gamma", gamma, Gamma, kShapeKind, kScaleKind, 2.562144966943401, 1.1397481554229747, false, false},
        {"Weibull", weibull, Weibull, kShapeKind, kScaleKind, 1.42112320995636, 1.91750459322852, false, false},
        {"log-normal", weibull, LogNormal, -1, -1, 0.89375480293426, 0.234753567193766, false, true},
    };
    for (const Case& c : cases)
        for (double unit : {1e-6, 1.0, 1e6})
            for (int approx : {0, 1})
                for (int path = 0; path < 2; ++path) {
                    SCOPED_TRACE(std::string(c.name) + PathName(path) + " unit " + std::to_string(unit) + " approx " +
                                 std::to_string(approx));
                    std::vector<double> scaled;
                    for (double v : c.data) scaled.push_back(v / unit);
                    auto sample = Exact(scaled);
                    const auto start = c.law();
                    StatOpt o;
                    o.approx = approx;
                    std::unique_ptr<Distribution> law;
                    std::string problem;
                    if (path == 0) {
                        law.reset(start->Clone());
                        auto stat = MakeStat(*sample, *law, o);
                        stat->InitialApproximation();
                        stat->Estimate();
                        problem = stat->estimationProblem;
                    } else {
                        EstimationReport report;
                        law = EstimateLaw(*sample, *start, nullptr, o, GroupingSettings(), false);
                        ASSERT_NE(law, nullptr);
                        problem = report.Problem();
                    }
                    EXPECT_EQ(problem, "");
                    const int i = c.first < 0 ? 0 : IndexOfKind(*law, c.first);
                    const int j = c.second < 0 ? 1 : IndexOfKind(*law, c.second);
                    ASSERT_GE(i, 0);
                    ASSERT_GE(j, 0);
                    const double a = law->GetParameter(i) * (c.aInUnit ? unit : 1);
                    const double b = c.bLog ? law->GetParameter(j) + std::log(unit) : law->GetParameter(j) * unit;
                    EXPECT_NEAR(a, c.a, 1e-6 * std::fabs(c.a));
                    EXPECT_NEAR(b, c.b, 1e-6 * std::fabs(c.b));
                }
}
