// The statistics of the goodness-of-fit tests on small fixtures: hand values,
// weights, ties, interval and censored samples, and the values that stand for
// an infinite or an uncomputed statistic.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/criteria/gof/GofFixtures.h"
#include "criteria/gof/Kolmogorov.h"
#include "criteria/gof/NoughabiKulbakLeibler.h"
#include "criteria/gof/OmegaBase.h"
#include "distributions/D0Uniform.h"
#include "distributions/Normal.h"
#include "params/ScalarParameters.h"

using namespace goftest;

namespace {

// Runs one criterion on one sample and law, both handed over to the request. A name that yields no
// criterion returns NAN after the failed check, and NAN fails the caller's comparison too, since
// no comparison with it holds.
double StatisticOf(const std::string& name, Sample* sample, Distribution* law) {
    auto criterion = Create(name);
    EXPECT_NE(criterion, nullptr) << name;
    if (criterion == nullptr) return NAN;
    auto request = Request(sample, law);
    return criterion->Statistic(request.get());
}

// Like StatisticOf, but returns both bounds of the statistic: left and right coincide for exact
// data and differ for interval data.
Observation ValueOf(const std::string& name, Sample* sample, Distribution* law) {
    auto criterion = Create(name);
    auto request = Request(sample, law);
    return criterion->StatisticValue(request.get(), nullptr);
}

struct HandCase {
    const char* criterion;
    std::vector<double> sample;
    double expected;
    const char* source;
};

}  // namespace

TEST(GofStatistics, HandValuesAgainstTheStandardUniformLaw) {
    // The sample size is 3 in the first rows, so this is the square root of n in the Kolmogorov
    // and Kuiper corrections.
    const double r3 = std::sqrt(3.0);
    // U^2 is the Cramer-von Mises value less n times the squared distance of the mean F from 0.5.
    // For 0.1, 0.2, 0.3 that is 0.406667 - 3 * 0.3^2 = 0.136667; for 0.6, 0.7, 0.8 it is 0.256667
    // - 3 * 0.2^2, the same number.
    const double u2 = 0.1366666666666667;  // Watson's U^2 of 0.1, 0.2, 0.3 (and 0.6, 0.7, 0.8)
    // The expected values include the finite-sample corrections. Kolmogorov is (6nD + 1) / (6
    // sqrt(n)), so n = 3 and D = 0.7 give 13.6 / (6 sqrt(3)); Smirnov squares the same 13.6 and
    // divides by 9n = 27. In the Noughabi row the windows hold 0.3, 0.6 and 0.3 of the law, and
    // the factor n / (2m) = 1.5 turns them into 0.45, 0.9 and 0.45.
    const std::vector<HandCase> cases = {
        {kKolmogorov, {0.1, 0.2, 0.3}, 13.6 / (6 * r3), "D = 0.7 from the last gap (scipy kstest 0.7)"},
        {kSmirnov, {0.1, 0.2, 0.3}, 13.6 * 13.6 / 27, "D+ = 0.7"},
        {kKuiper, {0.1, 0.2, 0.3}, 0.8 * r3 + 1 / (3 * r3), "D+ = 0.7, D- = 0.1"},
        // scipy.stats.cramervonmises([0.1, 0.2, 0.3], 'uniform').statistic
        {kCvM, {0.1, 0.2, 0.3}, 0.4066666666666668, "scipy"},
        // R goftest::ad.test(c(.1, .2, .3), "punif", estimated = FALSE)$statistic
        {kAD, {0.1, 0.2, 0.3}, 1.90122367603217, "R goftest"},
        {kADMod, {0.1, 0.2, 0.3}, 1.90122367603217, "R goftest"},
        {kWatson, {0.1, 0.2, 0.3}, (u2 - 0.1 / 3 + 0.1 / 9) * (1 + 0.8 / 3), "Stephens' modification"},
        {kWatson, {0.6, 0.7, 0.8}, (u2 - 0.1 / 3 + 0.1 / 9) * (1 + 0.8 / 3), "shift of every F"},
        {kKolmogorov, {0.5}, 4.0 / 6.0, "D = 0.5"},
        {kCvM, {0.5}, 1.0 / 12.0, "one value at F = 0.5"},
        {kAD, {0.5}, 2 * std::log(2.0) - 1, "one value at F = 0.5"},
        {kADMod, {0.5}, 2 * std::log(2.0) - 1, "one value at F = 0.5"},
        {kWatson, {0.5}, 0.15, "(1/12)(1.8)"},
        {kZk, {0.5}, 0.0, "one value at F = 0.5"},
        {kZa, {0.5}, 4 * std::log(2.0), "one value at F = 0.5"},
        {kZc, {0.5}, 0.0, "one value at F = 0.5"},
        {kNoughabi, {0.2, 0.5, 0.8}, -(std::log(0.45) + std::log(0.9) + std::log(0.45)) / 3,
         "m = 1 from the ties"},
    };
    for (const HandCase& c : cases) {
        EXPECT_NEAR(StatisticOf(c.criterion, Exact(c.sample), new D0), c.expected, 1e-12)
            << c.criterion << " on " << c.sample.size() << " values: " << c.source;
    }
}

// The distance methods return D itself, without the correction that the statistic adds. The
// largest gap is after the last value, 1 - 0.3 = 0.7, and the three variants agree because exact
// records leave no choice of point inside an interval.
TEST(GofStatistics, KolmogorovDistancesAreTheUncorrectedDeviation) {
    auto criterion = Create(kKolmogorov);
    std::unique_ptr<Sample> sample(Exact({0.1, 0.2, 0.3}));
    D0 law;
    EXPECT_NEAR(criterion->DistanceMidpoint(*sample, law), 0.7, 1e-15);
    EXPECT_NEAR(criterion->DistanceOptimist(*sample, law), 0.7, 1e-15);
    EXPECT_NEAR(criterion->DistancePessimist(*sample, law), 0.7, 1e-15);
}

TEST(GofStatistics, AWeightCountsAsThatManyEqualObservations) {
    for (const std::string& name : AllNames()) {
        if (name == kNoughabi) continue;  // works on records, not on weight units
        // Weights 3, 1 and 2 make a total of 6, so both calls must work with n = 6 and with steps
        // of 3/6, 1/6 and 2/6, although the first sample holds three records only.
        const double weighted = StatisticOf(name, Exact({0.2, 0.6, 0.9}, {3, 1, 2}), new D0);
        const double expanded = StatisticOf(name, Exact({0.2, 0.2, 0.2, 0.6, 0.9, 0.9}), new D0);
        EXPECT_NEAR(weighted, expanded, 1e-12) << name;
    }
}

TEST(GofStatistics, ExactSamplesGiveEqualBounds) {
    for (const std::string& name : AllNames()) {
        const Observation s = ValueOf(name, Exact({0.15, 0.4, 0.45, 0.8}), new D0);
        EXPECT_EQ(s.left, s.right) << name;
        // Rules out the value for an uncomputed statistic, which would pass the equality above
        // with both bounds at -1e100.
        EXPECT_GT(s.left, -1e100) << name;
    }
}

TEST(GofStatistics, IntervalSamplesBracketTheStatisticFromOptimistToPessimist) {
    // The last two intervals overlap between 0.6 and 0.7, so the order of the underlying values is
    // not settled by the records.
    const std::vector<Observation> records = {{1, 0.05, 0.3, 1}, {2, 0.35, 0.5, 1}, {3, 0.55, 0.7, 1}, {4, 0.6, 0.95, 1}};
    for (const char* name : {kKolmogorov, kCvM, kAD}) {
        const Observation s = ValueOf(name, MakeSample(records, SampleType::Segment), new D0);
        EXPECT_LT(s.left, s.right) << name;
        auto criterion = Create(name);
        // ValueOf has given its sample away, so the distance methods get a fresh copy of the same
        // records, owned here.
        std::unique_ptr<Sample> sample(MakeSample(records, SampleType::Segment));
        D0 law;
        EXPECT_LE(criterion->DistanceOptimist(*sample, law), criterion->DistancePessimist(*sample, law)) << name;
    }
    // The AD second form reads the tails from the other orderings but agrees
    // on the statistic.
    EXPECT_EQ(ValueOf(kAD, MakeSample(records, SampleType::Segment), new D0).right,
              ValueOf(kADMod, MakeSample(records, SampleType::Segment), new D0).right);
}

TEST(GofStatistics, PointTypeChoosesTheDistance) {
    const std::vector<Observation> records = {{1, 0.05, 0.3, 1}, {2, 0.35, 0.5, 1}, {3, 0.55, 0.7, 1}, {4, 0.6, 0.95, 1}};
    for (const char* name : {kKolmogorov, kCvM, kAD, kADMod, kWatson}) {
        auto criterion = Create(name);
        D0 law;
        std::unique_ptr<Sample> sample(MakeSample(records, SampleType::Segment));
        const double mid = criterion->DistanceMidpoint(*sample, law);
        const double opt = criterion->DistanceOptimist(*sample, law);
        const double pes = criterion->DistancePessimist(*sample, law);
        // Point types 2 and 3 select the optimist and pessimist distances; 0, 1 and the
        // out-of-range 5 all fall back to the midpoint.
        for (const auto& [subj, expected] : std::vector<std::pair<int, double>>{{0, mid}, {1, mid}, {2, opt}, {3, pes}, {5, mid}}) {
            auto request = Request(MakeSample(records, SampleType::Segment), new D0, 0, subj);
            // The objective is the distance with its sign turned, so a closer fit gives a larger
            // value. Exact equality is required because both sides come from the same computation.
            EXPECT_EQ(criterion->EstimationObjective(request.get()), -expected) << name << " point type " << subj;
        }
    }
}

TEST(GofStatistics, RightCensoredAndersonDarlingIsTheIntegralOverTheObservedRange) {
    // Observed 0.2 and 0.5, one value censored at 0.7; n = 3.
    const std::vector<Observation> records = {{1, 0.2, 0.2, 1}, {2, 0.5, 0.5, 1}, {3, 0.7, 1e100, 1}};
    std::unique_ptr<Sample> sample(MakeSample(records, SampleType::Cens_I_right));
    const OmegaSquareRecord r = OmegaSquareStatistics(*sample, D0());
    // 3 times the integral of (Fn - u)^2/(u(1 - u)) from 0 to 0.5, by
    // scipy.integrate.quad on the two gaps [0, 0.2] and [0.2, 0.5].
    EXPECT_NEAR(r.adOptimist, 0.10153240356166171, 1e-12);
    // Both bounds agree because the observed records are points and the censored one adds nothing
    // beyond the last observation.
    EXPECT_NEAR(r.adPessimist, 0.10153240356166171, 1e-12);
    // The first term is 1 / (12n) = 1/36. The value 0.2 is compared with 1/6; the value 0.5 is
    // compared with 3/6 and adds zero, and the censored record has no term.
    EXPECT_NEAR(r.cvmOptimist, 1.0 / 36 + (0.2 - 1.0 / 6) * (0.2 - 1.0 / 6), 1e-15);
}

TEST(GofStatistics, ImpossibleValuesGiveAStatisticThatEveryCriticalValueRejects) {
    // F = 1 at the last observation.
    for (const char* name : {kAD, kADMod, kZk, kZa, kZc})
        EXPECT_GE(StatisticOf(name, Exact({0.5, 1.5}), new D0), 1e100) << name;
    // F = 0 at the first observation.
    for (const char* name : {kAD, kZk, kZa, kZc})
        EXPECT_GE(StatisticOf(name, Exact({-0.5, 0.5}), new D0), 1e100) << name;
    // Cramer-von Mises uses no logarithm or tail weight, so F = 1 stays finite: 1/24 + 0.25^2 +
    // 0.25^2 is about 0.167.
    EXPECT_LT(StatisticOf(kCvM, Exact({0.5, 1.5}), new D0), 1.0);
    // A censored sample with an observed value where F = 1: the integral
    // diverges, so it is not 0.
    const std::vector<Observation> records = {{1, 0.2, 0.2, 1}, {2, 1.2, 1.2, 1}, {3, 1.5, 1e100, 1}};
    const Observation s = ValueOf(kAD, MakeSample(records, SampleType::Cens_I_right), new D0);
    EXPECT_GE(s.left, 1e100);
    EXPECT_GE(s.right, 1e100);
    // A law with no mass in a window.
    auto request = Request(Exact({0.2, 1.5, 1.6, 1.7}), new D0);
    // With m = 1 the window around 1.6 runs from 1.5 to 1.7, where the uniform law has F = 1 at
    // both ends. Its mass is zero and the logarithm would be infinite.
    request->Set(NewParameterInt(kNoughabiWindowKey, 1));
    EXPECT_GE(Create(kNoughabi)->Statistic(request.get()), 1e100);
}

TEST(GofStatistics, AllCensoredSampleKeepsTheStartValues) {
    const std::vector<Observation> records = {{1, 0.3, 1e100, 1}, {2, 0.6, 1e100, 1}};
    std::unique_ptr<Sample> sample(MakeSample(records, SampleType::Cens_I_right));
    const OmegaSquareRecord r = OmegaSquareStatistics(*sample, D0());
    // With no observed value only the constant 1 / (12n) remains, here 1/24 for n = 2, while the
    // Anderson-Darling integral covers no range and stays 0.
    EXPECT_DOUBLE_EQ(r.cvmOptimist, 1.0 / 24);
    EXPECT_EQ(r.adOptimist, 0.0);
}

TEST(GofStatistics, NoughabiWindowFromTiesAndTiesAtTheEnds) {
    std::unique_ptr<Sample> tied(Exact({1, 2, 2, 2, 3}));
    // The window follows the longest run of equal values: the run of three 2s gives 2, and a
    // sample without ties gives 1.
    EXPECT_EQ(NoughabiWindow(*tied, GofBound::Left), 2);
    std::unique_ptr<Sample> untied(Exact({0.3, 1.1, 2.5}));
    EXPECT_EQ(NoughabiWindow(*untied, GofBound::Left), 1);
    // A run of three at the minimum (m = 2): the window at the first value
    // is widened past the run instead of reading as impossible.
    const double atMinimum = StatisticOf(kNoughabi, Exact({1, 1, 1, 2, 3}), new Normal(2, 0, 1, 0));
    // Without widening, the first window would reach from 1 to 1 and have zero mass, which ends in
    // a value of 1e100. The limit of 10 separates a finite result from that one.
    EXPECT_LT(atMinimum, 10.0);
    const double atMaximum = StatisticOf(kNoughabi, Exact({1, 2, 3, 3, 3}), new Normal(2, 0, 1, 0));
    EXPECT_NEAR(atMaximum, atMinimum, 1e-12);  // mirror image under a symmetric law
    // A given window is used as given.
    auto request = Request(Exact({0.2, 0.5, 0.8}), new D0);
    request->Set(NewParameterInt(kNoughabiWindowKey, 1));
    EXPECT_NEAR(Create(kNoughabi)->Statistic(request.get()), -(std::log(0.45) + std::log(0.9) + std::log(0.45)) / 3, 1e-12);
}

TEST(GofStatistics, EmptySampleIsNotComputed) {
    for (const std::string& name : AllNames()) {
        auto criterion = Create(name);
        auto request = Request(Exact({}), new D0);
        // -1e100 marks a statistic that was not computed, as opposed to 1e100 or more for an
        // infinite one. Test must report the same condition through its failed flag.
        EXPECT_EQ(criterion->Statistic(request.get()), -1e100) << name;
        std::unique_ptr<TestingResult> result(criterion->Test(request.get()));
        EXPECT_TRUE(result->failed) << name;
    }
}
