// The two estimation paths, the older engine's Stat and the newer
// EstimateLaw, on the same fits: both reach R's maximum in any unit of the
// data, and say so where a search cannot.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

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

// The older engine with the program's default options.
Fit ByStat(Sample& sample, const Distribution& start) {
    std::unique_ptr<Distribution> law(start.Clone());
    const StatOpt defaults;
    auto stat = MakeStat(sample, *law, defaults);
    stat->InitialApproximation();
    stat->Estimate();
    return {law->GetParameter(0), law->GetParameter(1), stat->estimationProblem};
}

// The newer path with the same options.
Fit ByEstimateLaw(Sample& sample, const Distribution& start) {
    const StatOpt defaults;
    EstimationReport report;
    auto law = EstimateLaw(sample, start, nullptr, defaults, GroupingSettings(), false);
    if (!law) return {0, 0, report.Problem().empty() ? "null" : report.Problem()};
    return {law->GetParameter(0), law->GetParameter(1), report.Problem()};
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
