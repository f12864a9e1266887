// The chi-square base through Pearson's and the likelihood-ratio tests:
// exact samples against scipy, the counting rules at boundaries, interval
// records giving a range of the statistic, and the range of censored samples
// against a brute-force walk over every placement of the records.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "criteria/gof/ChiSquarePearson.h"
#include "criteria/gof/LikelihoodRatio.h"
#include "distributions/D0Uniform.h"
#include "distributions/D14Weibull.h"
#include "distributions/D1Exponential.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/Distribution.h"
#include "criteria/framework/TestingResult.h"
#include "params/ScalarParameters.h"
#include "samples/Grouping.h"
#include "tests/criteria/chisquare/ChiSquareFixtures.h"

using namespace chitest;

namespace {

const std::vector<double> kPoints = {0.2, 0.4, 0.6, 0.8};
// 0.4 and 0.8 lie on boundaries and count in the interval above them.
const std::vector<double> kValues = {0.05, 0.12, 0.18, 0.21, 0.33, 0.4,  0.41, 0.47, 0.52, 0.58, 0.61,
                                     0.66, 0.69, 0.71, 0.77, 0.8,  0.83, 0.88, 0.93, 0.97, 0.15, 0.25};

Observation Value(const char* name, const std::vector<Record>& records, const std::vector<double>& points,
                  int smirnov = 0, Distribution* law = new D0()) {
    auto request = Request(records, law, new GroupingSettings(points));
    request->GetStatisticOptions(ParamKey::StatisticOptions)->DoSmirnovTransform = smirnov;
    Distribution* fitted = nullptr;
    const Observation s = Create(name)->StatisticValue(request.get(), &fitted);
    EXPECT_EQ(fitted, nullptr);  // nothing estimated
    return s;
}

struct Case {
    const char* name;
    double statistic;
    double pvalue;
};

// Counts [4 3 5 5 5] of 22 against U(0, 1), p = 0.2 each:
// /usr/bin/python3: scipy.stats.chisquare(c, 22*p) and
// scipy.stats.power_divergence(c, 22*p, lambda_="log-likelihood"),
// p-values scipy.stats.chi2(4).sf.
TEST(ChiSquareBase, ExactSampleMatchesScipy) {
    for (const Case& c : {Case{"Criterion_ChiSquarePearson", 0.7272727272727281, 0.9479235387257436},
                          Case{"Criterion_ChiSquarePearsonUngrouped", 0.7272727272727281, 0.9479235387257436},
                          Case{"Criterion_LikelihoodRatio", 0.7745661933253154, 0.9418249318466073}}) {
        SCOPED_TRACE(c.name);
        const Observation s = Value(c.name, Exact(kValues), kPoints);
        EXPECT_NEAR(s.left, c.statistic, 1e-12);
        EXPECT_EQ(s.left, s.right);
        auto request = Request(Exact(kValues), new D0(), new GroupingSettings(kPoints));
        auto* criterion = dynamic_cast<Criterion_ChiSquareBase*>(Create(c.name).release());
        ASSERT_NE(criterion, nullptr);
        std::unique_ptr<Distribution> law(criterion->LimitingLaw(request.get()));
        ASSERT_NE(law, nullptr);
        EXPECT_NEAR(1 - law->Cdf(c.statistic), c.pvalue, 1e-9);
        delete criterion;
    }
}

// One interval record among the exact values: [0.3, 0.5] straddles 0.4 and
// may count in interval 2 or 3; [0.3, 0.4] ends on 0.4 and counts below it.
// The two placements as exact values 0.35 and 0.45, same scipy calls.
TEST(ChiSquareBase, IntervalRecordsGiveTheRangeOfTheirPlacements) {
    struct Row {
        const char* name;
        double below, above;
    };
    for (const Row& r : {Row{"Criterion_ChiSquarePearson", 0.2608695652173918, 1.1304347826086971},
                         Row{"Criterion_LikelihoodRatio", 0.26525719016899485, 1.173310539614186}}) {
        SCOPED_TRACE(r.name);
        std::vector<Record> straddling = Exact(kValues);
        straddling.push_back({0.3, 0.5});
        const Observation s = Value(r.name, straddling, kPoints);
        EXPECT_NEAR(s.left, r.below, 1e-12);
        EXPECT_NEAR(s.right, r.above, 1e-12);

        std::vector<Record> onBoundary = Exact(kValues);
        onBoundary.push_back({0.3, 0.4});
        const Observation e = Value(r.name, onBoundary, kPoints);
        EXPECT_NEAR(e.left, r.below, 1e-12);
        EXPECT_EQ(e.left, e.right);
    }
}

// Boundaries read as probabilities give 0.25 per interval whatever the law:
// one value in each interval then fits exactly, which it does not under the
// exponential law read plainly.
TEST(ChiSquareBase, SmirnovTransformReadsBoundariesAsProbabilities) {
    const std::vector<double> quarters = {0.25, 0.5, 0.75};
    const auto values = Exact({0.1, 0.3, 0.6, 0.9});
    EXPECT_NEAR(Value("Criterion_ChiSquarePearson", values, quarters, 1, new D1()).left, 0.0, 1e-12);
    EXPECT_GT(Value("Criterion_ChiSquarePearson", values, quarters, 0, new D1()).left, 0.5);
}

// Observations where the law puts no mass reject whatever N; an empty
// interval adds N p.
TEST(ChiSquareBase, ImpossibleObservationsArePracticallyInfinite) {
    for (const char* name : {"Criterion_ChiSquarePearson", "Criterion_LikelihoodRatio"}) {
        SCOPED_TRACE(name);
        std::vector<double> many(999, 0.3);
        many.push_back(1.5);
        EXPECT_GE(Value(name, Exact(many), {0.5, 1.0, 2.0}).left, kChiSquareInfinite);
    }
    // Counts [2 2 0] with p = [0.5 0.25 0.25]: X² = 0 + 1 + 1 (the empty one N p).
    EXPECT_NEAR(Value("Criterion_ChiSquarePearson", Exact({0.1, 0.2, 0.6, 0.7}), {0.5, 0.75}).left, 2.0, 1e-12);
    // G² of the same counts: 2 (2 ln(2/2) + 2 ln(2/1)) = 4 ln 2, the empty interval adding nothing.
    EXPECT_NEAR(Value("Criterion_LikelihoodRatio", Exact({0.1, 0.2, 0.6, 0.7}), {0.5, 0.75}).left, 4 * std::log(2.0),
                1e-12);
}

TEST(ChiSquareBase, RequestKeepsItsEstimationKeyAndLimitingLawsCountIntervals) {
    auto request = Request(Exact(kValues), new D0(), new GroupingSettings(GR_EFG, 7));
    Criterion_ChiSquarePearson pearson;
    pearson.Statistic(request.get());
    EXPECT_EQ(request->Get(ParamKey::EstimateByGroupedSample), nullptr);
    request->Set(NewParameterInt(ParamKey::EstimateByGroupedSample, 5));
    pearson.Statistic(request.get());
    EXPECT_EQ(ParametersSet::GetInt(*request, ParamKey::EstimateByGroupedSample, -1), 5);

    // Seven intervals: chi-square with 6 degrees of freedom.
    std::unique_ptr<Distribution> law(pearson.SimpleLimitingLaw(request.get()));
    ASSERT_NE(law, nullptr);
    // /usr/bin/python3: scipy.stats.chi2(6).cdf(5.0), chi2(5).cdf(5.0)
    EXPECT_NEAR(law->Cdf(5.0), 0.4561868841166703, 1e-9);
    EXPECT_GT(std::abs(law->Cdf(5.0) - 0.5841198130044919), 0.1);
}

TEST(ChiSquareBase, TooManyIntervalsAreRefusedBeforeGrouping) {
    const int saved = Criterion_ChiSquareBase::IntervalLimit();
    Criterion_ChiSquareBase::SetIntervalLimit(3);
    EXPECT_EQ(Value("Criterion_ChiSquarePearson", Exact(kValues), kPoints).left, kStatisticNotComputed);
    Criterion_ChiSquareBase::SetIntervalLimit(saved);
}

// Pearson with a zero correction goes through the enumeration of every
// assignment; here also the assignment limit is exercised.
class EnumeratedPearson : public Criterion_ChiSquarePearson {
public:
    bool HasCorrection() const override { return true; }
};

// Right-censored and exact records: every placement of every record
// (a censored record at c may lie in any interval whose upper end is above
// c), the statistic of each count vector, smallest and largest.
TEST(ChiSquareBase, CensoredRangeEqualsBruteForce) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const std::vector<double> t = {0.2, 0.45, 0.7};
    const double p[] = {0.2, 0.25, 0.25, 0.3};
    for (int round = 0; round < 20; ++round) {
        std::vector<Record> records;
        const int n = 3 + round % 6;
        for (int i = 0; i < n; ++i) {
            const double v = u(rng);
            if (u(rng) < 0.5) records.push_back({v, v});
            else records.push_back({v, Observation::Infinity});
        }
        const int N = n;
        std::vector<int> counts(4, 0);
        double lo[2] = {1e300, 1e300}, hi[2] = {-1, -1};
        std::function<void(int)> place = [&](int i) {
            if (i == n) {
                double x2 = 0, g2 = 0;
                for (int j = 0; j < 4; ++j) {
                    const double e = N * p[j];
                    x2 += (counts[j] - e) * (counts[j] - e) / e;
                    if (counts[j] > 0) g2 += 2 * counts[j] * std::log(counts[j] / e);
                }
                lo[0] = std::min(lo[0], x2), hi[0] = std::max(hi[0], x2);
                lo[1] = std::min(lo[1], g2), hi[1] = std::max(hi[1], g2);
                return;
            }
            int first = 0;
            while (first < 3 && records[i].left >= t[first]) ++first;
            const int last = records[i].left == records[i].right ? first : 3;
            for (int j = first; j <= last; ++j) {
                ++counts[j];
                place(i + 1);
                --counts[j];
            }
        };
        place(0);
        SCOPED_TRACE(round);
        const std::vector<double> points(t.begin(), t.end());
        const Observation x = Value("Criterion_ChiSquarePearson", records, points);
        EXPECT_NEAR(x.left, lo[0], 1e-9);
        EXPECT_NEAR(x.right, hi[0], 1e-9);
        const Observation g = Value("Criterion_LikelihoodRatio", records, points);
        EXPECT_NEAR(g.left, lo[1], 1e-9);
        EXPECT_NEAR(g.right, hi[1], 1e-9);

        auto request = Request(records, new D0(), new GroupingSettings(points));
        EnumeratedPearson enumerated;
        const Observation e = enumerated.StatisticValue(request.get(), nullptr);
        EXPECT_NEAR(e.left, lo[0], 1e-9);
        EXPECT_NEAR(e.right, hi[0], 1e-9);
    }
}

TEST(ChiSquareBase, EnumerationBeyondItsLimitIsNotComputed) {
    std::vector<Record> records;
    for (int i = 0; i < 40; ++i) records.push_back({0.01 * i, Observation::Infinity});
    auto request = Request(records, new D0(), new GroupingSettings(GR_EPG, 7));
    const std::int64_t saved = Criterion_ChiSquareBase::AssignmentLimit();
    Criterion_ChiSquareBase::SetAssignmentLimit(1000);
    EnumeratedPearson enumerated;
    EXPECT_EQ(enumerated.StatisticValue(request.get(), nullptr).left, kStatisticNotComputed);
    // The dynamic programme needs far fewer steps than there are assignments.
    Criterion_ChiSquareBase::SetAssignmentLimit(100000);
    Criterion_ChiSquarePearson pearson;
    const Observation s = pearson.StatisticValue(request.get(), nullptr);
    EXPECT_GT(s.left, kStatisticNotComputed);
    EXPECT_LE(s.left, s.right);
    Criterion_ChiSquareBase::SetAssignmentLimit(saved);
}

// 50 values of the exponential law of scale 2 (python3 random.Random(99),
// expovariate(0.5), rounded to 3 decimals), tested against that law with
// only its threshold estimated, held where the starting value puts it by
// maximum likelihood with "fixed": the own points, the law's quintiles,
// give 5 intervals and chi-square with 4 degrees of freedom decides.
const std::vector<double> kExponential50 = {
    1.035, 0.446, 0.394, 0.571, 2.853, 0.578, 0.966, 2.306, 1.547, 5.573, 1.344, 1.095, 1.9,
    0.488, 4.646, 0.937, 0.982, 2.294, 0.33,  2.161, 3.794, 0.827, 5.87,  1.505, 2.979, 1.266,
    1.03,  0.628, 0.015, 0.456, 9.126, 1.528, 1.24,  4.61,  1.86,  7.52,  0.885, 0.486, 5.071,
    0.351, 3.139, 1.81,  8.136, 5.762, 2.159, 0.076, 0.047, 1.284, 3.426, 0.169};

TEST(ChiSquareBase, ExemptedThresholdDecidesByTheSimpleLaw) {
    // The threshold stays where the starting values put it, the least value
    // less 1e-5 of it.
    const double threshold = 0.015 - 1e-5 * 0.015;
    // Counts 8, 11, 11, 9, 11 over the quintiles less the threshold;
    // python3: p_i from 1 - exp(-(t - threshold) / 2), X2 = sum (n - N p)^2 / (N p),
    // G2 = 2 sum n ln(n / (N p)), and the chi-square law with 4 degrees of
    // freedom in closed form, sf(x) = exp(-x / 2) (1 + x / 2).
    const Case cases[] = {{"Criterion_ChiSquarePearson", 0.6670596914124609, 0.9553281357870738},
                          {"Criterion_LikelihoodRatio", 0.6830078451172035, 0.9534077497829354}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Request(Exact(kExponential50), new DShift(new DScale(new D1(), 2, 0), 0, 1),
                               new GroupingSettings(std::vector<double>{0.4463, 1.0217, 1.8326, 3.2189}));
        StatOpt* options = request->GetStatisticOptions(ParamKey::StatisticOptions);
        options->est_meth = 0;
        options->est_type = 0;
        options->fixed = 1;
        const std::unique_ptr<TestingResult> result(Create(c.name)->Test(request.get()));
        ASSERT_NE(result, nullptr);
        ASSERT_FALSE(result->failed) << result->message;
        ASSERT_NE(result->fittedLaw, nullptr);
        EXPECT_EQ(result->fittedLaw->GetParameter(1), threshold);
        EXPECT_NEAR(result->statistic.left, c.statistic, 1e-12);
        EXPECT_NEAR(result->pValue, c.pvalue, 1e-12);
        // Estimated without the exemption: not the simple-hypothesis law.
        options->fixed = 0;
        auto criterion = Create(c.name);
        const std::unique_ptr<Distribution> law(
            dynamic_cast<Criterion_ChiSquareBase&>(*criterion).LimitingLaw(request.get()));
        if (law != nullptr) {
            EXPECT_GT(std::abs(law->Survival(c.statistic) - c.pvalue), 1e-6);
        }
    }
}

// A p-value far below the resolution of 1 - F: 240 values in the first of
// five equally likely intervals, X2 = 4 N = 960 and G2 = 2 N ln 5; R:
// pchisq(960, 4, lower.tail = FALSE) and pchisq(480 * log(5), 4, lower.tail = FALSE),
// both also exp(-x / 2) (1 + x / 2) in python3.
TEST(ChiSquareBase, FarUpperTailKeepsItsPValue) {
    const Case cases[] = {{"Criterion_ChiSquarePearson", 960, 1.6626229187071252e-206},
                          {"Criterion_LikelihoodRatio", 480 * std::log(5.0), 6.84238203431324e-166}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Request({{0.1, 0.1, 240}}, new D0(), new GroupingSettings(kPoints));
        const std::unique_ptr<TestingResult> result(Create(c.name)->Test(request.get()));
        ASSERT_FALSE(result->failed) << result->message;
        EXPECT_NEAR(result->statistic.left, c.statistic, 1e-12 * c.statistic);
        EXPECT_NEAR(result->pValue, c.pvalue, 1e-12 * c.pvalue);
    }
}

}  // namespace

// A grouped sample is tested on its own groups whatever grouping the request
// asks for: 200 Weibull values in 8 groups. Rscript (R 4.2.2): set.seed(108);
// x <- rweibull(200, 1.5, 2); b <- c(0.5, 1, 1.5, 2, 2.5, 3, 4); counts of
// cut(x, c(-Inf, b, Inf), right = FALSE): 16 36 37 40 22 19 12 18. The
// grouped maximum-likelihood fit (optim over the interval likelihood,
// reltol 1e-16; fitdistrplus::fitdistcens agrees to 3e-8): shape
// 1.55658919889701, scale 2.10662214302363, and there Pearson's
// sum((n - N p)^2 / (N p)) = 10.1938249975711, pchisq(., 7) = 0.822146908484376.
TEST(ChiSquareBase, AGroupedSampleIsTestedOnItsOwnGroups) {
    const double b[] = {0.5, 1, 1.5, 2, 2.5, 3, 4};
    const double n[] = {16, 36, 37, 40, 22, 19, 12, 18};
    for (const char* name : {"Criterion_ChiSquarePearson", "Criterion_ChiSquareNikulin"}) {
        SCOPED_TRACE(name);
        auto request = std::make_unique<ParametersSet>();
        request->Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{new Sample(b, n, 8)}));
        request->Set(new ParameterDistributionsList(ParamKey::DistributionsList,
                                                    new DistributionsList({new DScale(new D14(1, 1), 1, 1)})));
        auto* options = new StatOpt();
        options->est_subj = 0;  // each group by its probability: the grouped likelihood
        request->Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, options));
        request->Set(new ParameterGroupingSettings(ParamKey::GroupingSettings, new GroupingSettings(GR_EPG, 7)));
        request->Set(NewParameterInt(ParamKey::SampleToTestIndex, 0));
        auto criterion = Create(name);
        ASSERT_NE(criterion, nullptr);
        Distribution* fitted = nullptr;
        const Observation s = criterion->StatisticValue(request.get(), &fitted);
        std::unique_ptr<Distribution> own(fitted);
        // One count per group: the statistic is a number, not a range.
        EXPECT_EQ(s.left, s.right);
        EXPECT_GT(s.left, 0);
        // Another grouping asked for changes nothing.
        request->Set(new ParameterGroupingSettings(ParamKey::GroupingSettings, new GroupingSettings(GR_EFG, 4)));
        Distribution* refitted = nullptr;
        const Observation other = criterion->StatisticValue(request.get(), &refitted);
        delete refitted;
        EXPECT_EQ(other.left, s.left);
        if (std::string(name) == "Criterion_ChiSquarePearson") {
            ASSERT_NE(own, nullptr);
            // The search of the grouped fit stops about 1.4e-5 short of R's
            // maximum, which moves the statistic by about 2e-4; any other
            // grouping moves it by whole units.
            EXPECT_NEAR(own->GetParameter(0), 1.55658919889701, 5e-5);
            EXPECT_NEAR(own->GetParameter(1), 2.10662214302363, 5e-5);
            EXPECT_NEAR(s.left, 10.1938249975711, 5e-4);
            // Eight groups: 7 degrees of freedom.
            std::unique_ptr<Distribution> law(static_cast<Criterion_ChiSquarePearson*>(criterion.get())
                                                  ->SimpleLimitingLaw(request.get()));
            ASSERT_NE(law, nullptr);
            EXPECT_NEAR(law->Cdf(10.1938249975711), 0.822146908484376, 1e-9);
        }
    }
}
