// The log-likelihood of exact, interval and censored records with its exact
// gradient and Hessian, and the objective with its numeric derivatives.

#include "distributions/D0Uniform.h"
#include "distributions/DScale.h"
#include "samples/EstimationObjectives.h"
#include "tests/samples/EstimationTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace esttest;
using sampletest::ExactRecords;
using sampletest::Rec;

namespace {

constexpr double kInf = 1e100;

// Weighted exact data; mean 2.88 and biased standard deviation
// 1.4105318146004364 (numpy: np.average(x, weights=w),
// np.sqrt(np.average((x - m)**2, weights=w))).
const std::vector<double> kValues = {1.2, 2.5, 3.1, 4.8, 0.7, 2.2};
const std::vector<std::int64_t> kWeights = {1, 2, 1, 3, 1, 2};
constexpr double kMean = 2.88;
constexpr double kSd = 1.4105318146004364;

// Exact, interval, left- and right-censored records with weights.
std::vector<Observation> MixedRecords() {
    return {Rec(1.0, 1.0, 2), Rec(0.5, 2.0, 3), Rec(-kInf, -0.5, 1), Rec(3.0, kInf, 2), Rec(2.0, 2.5, 1),
            Rec(1.7, 1.7, 1), Rec(-0.3, 1.1, 2), Rec(2.9, 2.9, 1), Rec(0.1, 0.1, 1)};
}

TEST(LogLikelihood, ExactNormalDataAgainstScipyAndZeroGradientAtTheClosedFormEstimate) {
    auto sample = MakeSample(ExactRecords(kValues, kWeights), 0);
    auto law = Normal(2, 1.5);
    const StatOpt o = Options(0);
    // scipy: np.sum(w * norm.logpdf(x, 2, 1.5))
    EXPECT_NEAR(LogLikelihood(*sample, *law, o), -19.38625863535059, 1e-12);

    law->SetParameter(kShift, kMean);
    law->SetParameter(kScale, kSd);
    EXPECT_NEAR(LogLikelihoodGradient(kShift, *sample, *law, o), 0, 1e-12);
    EXPECT_NEAR(LogLikelihoodGradient(kScale, *sample, *law, o), 0, 1e-12);
    // The closed-form Hessian there: -V/s^2 for the shift, -2V/s^2 for the scale, 0 across.
    const double V = 10;
    EXPECT_NEAR(LogLikelihoodHessian(kShift, kShift, *sample, *law, o), -V / (kSd * kSd), 1e-10);
    EXPECT_NEAR(LogLikelihoodHessian(kScale, kScale, *sample, *law, o), -2 * V / (kSd * kSd), 1e-10);
    EXPECT_NEAR(LogLikelihoodHessian(kShift, kScale, *sample, *law, o), 0, 1e-10);
}

TEST(LogLikelihood, CensoredAndIntervalRecordsAgainstSurvreg) {
    auto sample = MakeSample(MixedRecords());
    // R survival: survreg(Surv(left, right, type = "interval2") ~ 1, dist = "gaussian",
    // weights = w, control = survreg.control(rel.tolerance = 1e-14)) on these records:
    // mean 1.42396776415956, scale 1.33497048636204, log-likelihood -21.1671098056551.
    auto law = Normal(1.42396776415956, 1.33497048636204);
    const StatOpt o = Options(0, 0);
    EXPECT_NEAR(LogLikelihood(*sample, *law, o), -21.1671098056551, 1e-10);
    EXPECT_NEAR(LogLikelihoodGradient(kShift, *sample, *law, o), 0, 1e-8);
    EXPECT_NEAR(LogLikelihoodGradient(kScale, *sample, *law, o), 0, 1e-8);
    // scipy: 2*norm.logpdf(1.0,.8,1.7) + 3*log(norm.cdf(2,.8,1.7)-norm.cdf(.5,.8,1.7))
    // + norm.logcdf(-.5,.8,1.7) + 2*norm.logsf(3,.8,1.7) + log(norm.cdf(2.5,.8,1.7)-norm.cdf(2,.8,1.7))
    const std::vector<Observation> mixed = MixedRecords();
    auto five = MakeSample({mixed.begin(), mixed.begin() + 5});
    auto other = Normal(0.8, 1.7);
    EXPECT_NEAR(LogLikelihood(*five, *other, o), -14.900740294934971, 1e-11);
}

// Central differences of the log-likelihood against the exact derivatives,
// for every point type. For types 2 and 3 the records lie on one side of
// the mode, so that their extreme points are fixed ends, as the exact
// derivatives assume.
TEST(LogLikelihood, GradientAndHessianMatchCentralDifferencesForEveryPointType) {
    const std::vector<Observation> oneSided = {Rec(1.5, 2.5, 2), Rec(-1.0, -0.2, 1), Rec(0.3, 0.3, 1),
                                               Rec(2.7, 2.7, 1), Rec(3.0, 3.5, 1)};
    const std::vector<Observation> withCensored = {Rec(1.5, 2.5, 2), Rec(-kInf, -0.5, 1), Rec(3.0, kInf, 2),
                                                   Rec(0.3, 0.3, 1), Rec(2.7, 2.7, 1)};
    const struct {
        int pointType;
        const std::vector<Observation>* records;
    } cases[] = {{0, &withCensored}, {1, &withCensored}, {2, &withCensored}, {3, &oneSided},
                 {kTwoStageOptimist, &withCensored}, {kTwoStagePessimist, &withCensored}};
    const double h = 1e-5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointType);
        auto sample = MakeSample(*c.records);
        auto law = Normal(0.8, 1.3);
        const StatOpt o = Options(0, c.pointType);
        ASSERT_GT(LogLikelihood(*sample, *law, o), -1e100);
        auto at = [&](int i, double delta, auto fn) {
            const double saved = law->GetParameter(i);
            law->SetParameter(i, saved + delta);
            const double v = fn();
            law->SetParameter(i, saved);
            return v;
        };
        for (int i = 0; i < 2; ++i) {
            auto L = [&] { return LogLikelihood(*sample, *law, o); };
            const double fd = (at(i, h, L) - at(i, -h, L)) / (2 * h);
            const double g = LogLikelihoodGradient(i, *sample, *law, o);
            EXPECT_NEAR(g, fd, 1e-6 * (1 + std::fabs(fd))) << "gradient " << i;
            for (int j = 0; j < 2; ++j) {
                auto G = [&] { return LogLikelihoodGradient(i, *sample, *law, o); };
                const double fd2 = (at(j, h, G) - at(j, -h, G)) / (2 * h);
                const double H = LogLikelihoodHessian(i, j, *sample, *law, o);
                EXPECT_NEAR(H, fd2, 1e-5 * (1 + std::fabs(fd2))) << "hessian " << i << "," << j;
            }
        }
    }
}

// Single records under the uniform law on [0, 2] and the standard normal law.
TEST(LogLikelihood, FactorsFallbacksAndImpossibleRecords) {
    auto uniform = std::make_unique<DScale>(new D0(), 2.0, 1);
    auto normal = Normal(0, 1);
    const struct {
        const char* what;
        Distribution* law;
        std::vector<Observation> records;
        int pointType;
        double expected;
    } cases[] = {
        // Zero probability, positive density at the left end: w ln f(a).
        {"interval beyond the support's end", uniform.get(), {Rec(2, 3, 3)}, 0, 3 * std::log(0.5)},
        {"interval outside the support", uniform.get(), {Rec(3, 4, 1)}, 0, -1e100},
        {"exact value outside the support", uniform.get(), {Rec(0.5, 0.5, 1), Rec(5, 5, 1)}, 0, -1e100},
        {"weight 0 changes nothing", uniform.get(), {Rec(0.5, 0.5, 2), Rec(5, 5, 0)}, 0, 2 * std::log(0.5)},
        {"right-censored beyond the end", uniform.get(), {Rec(2.5, kInf, 1)}, 0, -1e100},
        {"left-censored, pessimist", normal.get(), {Rec(0, 0, 1), Rec(-kInf, 1, 1)}, 3, -1e100},
        {"right-censored, pessimist", normal.get(), {Rec(1, kInf, 1)}, 3, -1e100},
        // Point types outside 0..3: only exact values count.
        {"unknown point type", normal.get(), {Rec(0, 0, 1), Rec(-kInf, 1, 4), Rec(1, 2, 4), Rec(1, kInf, 4)}, 7,
         -0.5 * std::log(2 * M_PI)},
        {"unbounded record", normal.get(), {Rec(0, 0, 1), Rec(-kInf, kInf, 5)}, 0, -0.5 * std::log(2 * M_PI)},
        // scipy: norm.logpdf(1.5) (centre), norm.logpdf(1) (largest), norm.logpdf(2) (smallest)
        {"interval centre", normal.get(), {Rec(1, 2, 1)}, 1, -2.0439385332046727},
        {"interval optimist", normal.get(), {Rec(1, 2, 1)}, 2, -1.4189385332046727},
        {"interval pessimist", normal.get(), {Rec(1, 2, 1)}, 3, -2.9189385332046727},
        {"left-censored, optimist", normal.get(), {Rec(-kInf, -1, 1)}, 2, -1.4189385332046727},
        {"right-censored, centre uses the probability", normal.get(), {Rec(1, kInf, 2)}, 1,
         2 * -1.8410216450092636},  // scipy: norm.logsf(1)
        // The two-stage types: intervals at their extreme points, censored
        // records by their probability; python3: log(erfc(-1 / sqrt(2)) / 2).
        {"interval, two-stage pessimist", normal.get(), {Rec(1, 2, 1)}, kTwoStagePessimist, -2.9189385332046727},
        {"interval, two-stage optimist", normal.get(), {Rec(1, 2, 1)}, kTwoStageOptimist, -1.4189385332046727},
        {"right-censored, two-stage pessimist", normal.get(), {Rec(1, kInf, 2)}, kTwoStagePessimist,
         2 * -1.8410216450092636},
        {"left-censored, two-stage optimist", normal.get(), {Rec(-kInf, 1, 1)}, kTwoStageOptimist,
         -0.1727537790234499},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sample = MakeSample(c.records);
        const double L = LogLikelihood(*sample, *c.law, Options(0, c.pointType));
        EXPECT_NEAR(L, c.expected, 1e-9 * (1 + std::fabs(c.expected)));
        if (c.expected == -1e100) {
            EXPECT_EQ(LogLikelihoodGradient(0, *sample, *c.law, Options(0, c.pointType)), -1e100);
            EXPECT_EQ(LogLikelihoodHessian(0, 0, *sample, *c.law, Options(0, c.pointType)), -1e100);
        }
    }
}

// A law whose distribution function gives no number at some parameter values.
class FaultingLaw : public FreeLaw {
public:
    FaultingLaw() : FreeLaw({0}) {}
    double Cdf(double x) const override { return values[0] > 1 ? std::nan("") : (x < 0 ? 0.25 : 0.75); }
    double Density(double) const override { return 0.5; }
};

TEST(LogLikelihood, ADistributionFunctionWithoutANumberMakesThePointImpossible) {
    auto sample = MakeSample({Rec(-1, 1, 1)});
    FaultingLaw law;
    EXPECT_NEAR(LogLikelihood(*sample, law, Options(0)), std::log(0.5), 1e-15);
    law.values[0] = 2;
    EXPECT_EQ(LogLikelihood(*sample, law, Options(0)), -1e100);
    EXPECT_EQ(LogLikelihoodGradient(0, *sample, law, Options(0)), -1e100);
}

TEST(ObjectiveDerivatives, NumericFormsAreCentralDifferencesAndRestoreTheLaw) {
    auto sample = MakeSample(ExactRecords(kValues, kWeights), 0);
    auto law = Normal(2.4, 1.2);
    const StatOpt exact = Options(0, 0, 0);
    const StatOpt numeric = Options(0, 0, 1);
    for (int i = 0; i < 2; ++i) {
        const double g = LogLikelihoodGradient(i, *sample, *law, exact);
        const double H = LogLikelihoodHessian(i, i, *sample, *law, exact);
        EXPECT_EQ(ObjectiveDerivative(i, *sample, *law, nullptr, exact), g);
        EXPECT_EQ(ObjectiveSecondDerivative(i, i, *sample, *law, nullptr, exact), H);
        // A forward difference would be off by H h / 2; a central one by
        // O(h^2), h = 1e-4 of the parameter.
        const double h = DerivativeStep(law->GetParameter(i));
        const double central = ObjectiveDerivative(i, *sample, *law, nullptr, numeric);
        EXPECT_LT(std::fabs(central - g), 0.01 * std::fabs(H) * h / 2) << i;
        EXPECT_NEAR(ObjectiveSecondDerivative(i, i, *sample, *law, nullptr, numeric), H, 1e-3 * std::fabs(H)) << i;
    }
    EXPECT_EQ(law->GetParameter(kShift), 2.4);
    EXPECT_EQ(law->GetParameter(kScale), 1.2);
}

TEST(ObjectiveDerivatives, MinimumDistanceObjectiveComesFromTheCriterion) {
    auto sample = MakeSample(ExactRecords(kValues, kWeights), 0);
    FreeLaw law({3, -1});
    FunctionCriterion criterion([](const std::vector<double>& p) { return -(p[0] * p[0] * p[0]) + 2 * p[1]; });
    const StatOpt o = Options(2, 0, 0);  // exact derivatives are asked for, but only the likelihood has them
    EXPECT_EQ(EstimationObjectiveValue(*sample, law, &criterion, o), -27 - 2);
    // Central differences with h = 1e-4 x: of -x^3, -3x^2 - h^2 = -3x^2 - 1e-8 x^2 (-27.00000009 at 3),
    // and of that, -6x - 2e-8 x.
    EXPECT_NEAR(ObjectiveDerivative(0, *sample, law, &criterion, o), -27.00000009, 1e-9);
    EXPECT_NEAR(ObjectiveSecondDerivative(0, 0, *sample, law, &criterion, o), -18.00000006, 1e-6);
    EXPECT_NEAR(ObjectiveDerivative(1, *sample, law, &criterion, o), 2, 1e-9);
    EXPECT_EQ(law.values, (std::vector<double>{3, -1}));
    // No criterion: no objective to climb.
    EXPECT_EQ(EstimationObjectiveValue(*sample, law, nullptr, o), -1e100);
}

}  // namespace
