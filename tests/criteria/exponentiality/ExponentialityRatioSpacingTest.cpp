// The ratio, score, spacing, sequence, triple-count and F tests of
// exponentiality: the worked values, numpy computations of each formula on
// two random samples, the F and normal laws against scipy, and the samples
// that are rejected, or cannot be computed, by design.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "distributions/Distribution.h"
#include "tests/criteria/exponentiality/ExponentialityTestSupport.h"

namespace {

using namespace exptest;

constexpr double kRejects = 1e100, kNot = -1e100;

std::string Name(const char* shortName) { return std::string("Criterion_Exponentiality") + shortName; }

struct Row {
    const char* name;  // without "Criterion_Exponentiality"
    std::vector<double> values;
    std::vector<std::int64_t> weights;
    double expected;  // kRejects, kNot or the value
    double tolerance;
};

std::vector<double> OneToTen() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }
std::vector<double> Repeated(std::vector<std::pair<double, int>> parts) {
    std::vector<double> x;
    for (auto [value, count] : parts) x.insert(x.end(), count, value);
    return x;
}

const std::vector<double> k1236 = {1, 2, 3, 6}, k2163 = {2, 1, 6, 3}, kFive = {0.5, 1, 2, 4, 7};

// The worked values: to ten digits where they are given so.
const std::vector<Row> kWorked = {
    {"Greenwood", k1236, {}, 1.388888889, 1e-9},
    {"Moran", k1236, {}, 0.9326196733, 1e-10},
    {"Sherman", k1236, {}, 0.25, 1e-15},
    {"Lawless", k1236, {}, 0.8164965809, 1e-10},
    {"WongWong", k1236, {}, 6, 0},
    {"Jackson", k1236, {}, 1.430555556, 1e-9},
    {"SpacingsGini", k1236, {}, 1.666666667, 1e-9},
    {"Gini", k1236, {}, -0.3333333333, 1e-10},
    {"CoxOakes", k1236, {}, 0.9509531457, 1e-10},
    {"Epstein", k1236, {}, 0.1949512314, 1e-10},
    {"Tiko", k1236, {}, 3, 1e-15},
    {"MaxInterval", k1236, {}, 0.25, 0},
    {"Fisher", k1236, {}, 4, 1e-15},
    {"U1", k1236, {}, 0.2777777778, 1e-10},
    {"U2", k1236, {}, 0.3333333333, 1e-10},
    // Stored in another order: the ratios stay, the sequence tests do not.
    {"Greenwood", k2163, {}, 1.388888889, 1e-9},
    {"CoxOakes", k2163, {}, 0.9509531457, 1e-10},
    {"Epstein", k2163, {}, 0.1949512314, 1e-10},
    {"Tiko", k2163, {}, 3, 1e-15},
    {"MaxInterval", k2163, {}, 0.25, 0},
    {"Fisher", k2163, {}, 2, 1e-15},
    {"U1", k2163, {}, 0.3888888889, 1e-10},
    {"U2", k2163, {}, 0.3333333333, 1e-10},
    // One record.
    {"Greenwood", {2}, {}, 1, 1e-15},
    {"Lawless", {2}, {}, 1, 1e-15},
    {"WongWong", {2}, {}, 1, 0},
    {"Jackson", {2}, {}, 1, 1e-15},
    {"Sherman", {2}, {}, 0, 0},
    {"SpacingsGini", {2}, {}, 0, 1e-15},
    {"Moran", {2}, {}, 0.71875429, 1e-8},
    {"Epstein", {2}, {}, 0, 1e-15},
    {"Gini", {2}, {}, kNot, 0},
    {"Fisher", {2}, {}, kNot, 0},
    {"U1", {2}, {}, kNot, 0},
    {"U2", {2}, {}, kNot, 0},
    {"Tiko", {1, 2}, {}, kNot, 0},
    // Spacings 10, 9, ..., 1: r = ⌊10·0.3⌋ = 2 and ⌊10·0.7⌋ = 6 of the
    // stored p (2.25 and 3.5 would be r = 3 and 7).
    {"HarrisF(0.3)", OneToTen(), {}, 1, 1e-15},
    {"GnedenkoF(0.3)", OneToTen(), {}, 19.0 / 9, 1e-15},
    {"GnedenkoF(0.7)", OneToTen(), {}, 3, 1e-15},
    // Spacings 2.5, 2, 3, 4, 3.
    {"GnedenkoF(0.4)", kFive, {}, 0.675, 1e-15},
    {"GnedenkoF(0.5)", kFive, {}, 0.675, 1e-15},
    {"GnedenkoF(0.6)", kFive, {}, 0.675, 1e-15},
    {"HarrisF(0.2)", kFive, {}, 11.0 / 12, 1e-15},
    // Too small for p (r = 0; r = 2 not below 5 div 2; three records):
    // no statistic rather than 0.
    {"GnedenkoF(0.1)", kFive, {}, kNot, 0},
    {"HarrisF(0.4)", kFive, {}, kNot, 0},
    {"HarrisF(0.1)", {1, 2, 4}, {}, kNot, 0},
    {"GnedenkoF(0.9)", {3}, {}, kNot, 0},
    {"HollanderProschan", {1, 2, 4}, {}, 0.5773503, 1e-7},
    {"HollanderProschan", {1, 2, 3}, {}, -1.7320508, 1e-7},  // x(3) = x(2) + x(1) does not count
    {"HollanderProschan", {1, 2, 3, 10}, {}, 0, 1e-15},
    {"KARR", {1, 2, 3}, {}, 0.9462462, 1e-7},
    {"ShapiroWilkE", {1, 2, 3}, {}, 0.0355556, 1e-7},
    {"ShapiroWilk", {1, 2, 3}, {}, 0.375, 1e-15},
};

// /usr/bin/python3, numpy: each formula written apart from the classes, on
// the two samples of ExponentialityTestSupport.h (y as stored, x = sort(y),
// n, m = mean, S = sum, D = (n - j + 1)·diff(0, x), cs = cumsum(y)):
//   Greenwood n·Σy²/S²; Moran √n(γ + Σlog(x/m)/n)/√(π²/6 - 1);
//   Sherman Σ|x - m|/(2nm); Lawless exp(mean(log y))/m; WongWong max/min;
//   Jackson Σt·x/Σx, t = cumsum(1/(n, n - 1, ..., 1));
//   SpacingsGini (n - 1)(1 - G), G = Σ_{i<j}(x_j - x_i)/((n - 1)S);
//   CoxOakes √(6/n)(n + Σ(1 - z)log z)/π, z = y/m;
//   Epstein 2n(log(ΣD/n) - mean(log D))/(1 + (n + 1)/(6n));
//   Tiko (2Σ(n - j + 2)D_j/ΣD_j)/(n - 2) over j ≥ 2; MaxInterval max(diff(0, x))/S;
//   Fisher (S/(n - 1))/y_1; U1 mean(cs[:-1]/S); U2 cs_m/(S - cs_m)·(n - m)/m, m = ⌈n/2⌉;
//   HollanderProschan by all triples; KARR and We0 and ShapiroWilk as written;
//   HarrisF, GnedenkoF with r = floor(numpy.longdouble(n)·numpy.longdouble(p)).
const std::vector<Row> kFormula = {
    {"Greenwood", kA, {}, 1.6664749746566, 0},          {"Greenwood", kB, {}, 2.28007233942005, 0},
    {"Moran", kA, {}, 0.91947949771047, 0},             {"Moran", kB, {}, 0.233708668306525, 0},
    {"Sherman", kA, {}, 0.327437904706678, 0},          {"Sherman", kB, {}, 0.366328988168709, 0},
    {"Lawless", kA, {}, 0.694853665564728, 0},          {"Lawless", kB, {}, 0.585524213602616, 0},
    {"WongWong", kA, {}, 22.7849829351536, 0},          {"WongWong", kB, {}, 97.2417582417582, 0},
    {"Jackson", kA, {}, 1.69798074849267, 0},           {"Jackson", kB, {}, 1.94327432926078, 0},
    {"SpacingsGini", kA, {}, 5.82139750652363, 0},      {"SpacingsGini", kB, {}, 8.99876569226601, 0},
    {"CoxOakes", kA, {}, 0.885469104095901, 0},         {"CoxOakes", kB, {}, 0.00200256058191542, 0},
    {"Epstein", kA, {}, 9.81671489326946, 0},           {"Epstein", kB, {}, 21.662357280849, 0},
    {"Tiko", kA, {}, 1.4130254195049, 0},               {"Tiko", kB, {}, 1.15766899172957, 0},
    {"MaxInterval", kA, {}, 0.0555595824876776, 0},     {"MaxInterval", kB, {}, 0.178914411295421, 0},
    {"Fisher", kA, {}, 0.895844155844156, 0},           {"Fisher", kB, {}, 0.982170313424009, 0},
    {"U1", kA, {}, 0.508161127072406, 0},               {"U1", kB, {}, 0.561854028454042, 0},
    {"U2", kA, {}, 1.20365785480393, 0},                {"U2", kB, {}, 1.58016156594687, 0},
    {"HollanderProschan", kA, {}, -0.121967344227261, 0}, {"HollanderProschan", kB, {}, -0.174332351833858, 0},
    {"KARR", kA, {}, 0.435133263585232, 0},             {"KARR", kB, {}, -0.682981254679233, 0},
    {"ShapiroWilkE", kA, {}, 0.058416462610038, 0},     {"ShapiroWilkE", kB, {}, 0.0639110267347927, 0},
    {"ShapiroWilk", kA, {}, 0.0878769767670183, 0},     {"ShapiroWilk", kB, {}, 0.0332354593118454, 0},
    {"HarrisF(0.1)", kA, {}, 1.11985982344852, 0},      {"HarrisF(0.1)", kB, {}, 1.78240055705457, 0},
    {"HarrisF(0.2)", kA, {}, 1.24879312374897, 0},      {"HarrisF(0.2)", kB, {}, 1.00959504381989, 0},
    {"HarrisF(0.25)", kA, {}, 0.899359812762443, 0},    {"HarrisF(0.25)", kB, {}, 0.767143693142523, 0},
    {"HarrisF(0.3)", kA, {}, 0.899359812762443, 0},     {"HarrisF(0.3)", kB, {}, 0.767143693142523, 0},
    {"HarrisF(0.4)", kA, {}, 2.33926733895863, 0},      {"HarrisF(0.4)", kB, {}, 0.490129233511586, 0},
    {"GnedenkoF(0.1)", kA, {}, 1.6064130254195, 0},     {"GnedenkoF(0.1)", kB, {}, 1.05729184188394, 0},
    {"GnedenkoF(0.2)", kA, {}, 1.39325269938366, 0},    {"GnedenkoF(0.2)", kB, {}, 0.890966649488331, 0},
    {"GnedenkoF(0.3)", kA, {}, 0.839510181362772, 0},   {"GnedenkoF(0.3)", kB, {}, 0.772658438706746, 0},
    {"GnedenkoF(0.4)", kA, {}, 1.61648862966118, 0},    {"GnedenkoF(0.4)", kB, {}, 0.690324424125198, 0},
    {"GnedenkoF(0.5)", kA, {}, 1.26330899844147, 0},    {"GnedenkoF(0.5)", kB, {}, 0.956588325381398, 0},
    {"GnedenkoF(0.6)", kA, {}, 1.00024855527248, 0},    {"GnedenkoF(0.6)", kB, {}, 0.786443880262148, 0},
    {"GnedenkoF(0.7)", kA, {}, 0.826538461538461, 0},   {"GnedenkoF(0.7)", kB, {}, 1.06653459605721, 0},
    {"GnedenkoF(0.8)", kA, {}, 0.974592339780053, 0},   {"GnedenkoF(0.8)", kB, {}, 0.88570158643326, 0},
    {"GnedenkoF(0.9)", kA, {}, 1.00148051382539, 0},    {"GnedenkoF(0.9)", kB, {}, 0.435913904121997, 0},
};

// What the hypothesis excludes (+1e100), what has no value (-1e100), and
// how the weights enter.
const std::vector<Row> kEdges = {
    // A negative smallest value rejects where the guard says so.
    {"SpacingsGini", {-1, 2, 3}, {}, kRejects, 0},
    {"Gini", {-1, 2, 3}, {}, kRejects, 0},
    {"KARR", {-1, 2, 3}, {}, kRejects, 0},
    {"CoxOakes", {-1, 2, 3}, {}, kNot, 0},
    // A smallest value of 0: Sn, Gini and KARR compute (numpy as above).
    {"SpacingsGini", {0, 1, 2, 5}, {}, 1, 1e-15},
    {"Gini", {0, 1, 2, 5}, {}, 1, 1e-15},
    {"CoxOakes", {0, 1, 2, 5}, {}, kNot, 0},
    {"Epstein", {0, 1, 2, 5}, {}, kNot, 0},
    {"WongWong", {0, 1, 2, 5}, {}, kNot, 0},
    {"Moran", {0, 1, 2, 5}, {}, kNot, 0},
    {"Lawless", {0, 1, 2, 5}, {}, kNot, 0},
    {"Fisher", {0, 1, 2, 5}, {}, kNot, 0},
    {"Epstein", {1, 2, 2, 5}, {}, kNot, 0},  // a zero spacing
    // Zero sums and means.
    {"Greenwood", {0, 0}, {}, kNot, 0},
    {"Sherman", {0, 0}, {}, kNot, 0},
    {"Jackson", {0, 0}, {}, kNot, 0},
    {"MaxInterval", {0, 0}, {}, kNot, 0},
    {"U1", {0, 0}, {}, kNot, 0},
    {"U2", {0, 0}, {}, kNot, 0},
    {"SpacingsGini", {0, 0}, {}, kNot, 0},
    {"Tiko", {2, 2, 2}, {}, kNot, 0},
    {"ShapiroWilk", {2, 2, 2}, {}, kNot, 0},
    {"KARR", {2, 2, 2}, {}, kNot, 0},
    {"KARR", {2}, {}, kNot, 0},
    {"ShapiroWilkE", {2}, {}, kNot, 0},
    {"HollanderProschan", {1, 2}, {}, kNot, 0},
    {"GnedenkoF(0.5)", {1, 2, 2, 2}, {}, kNot, 0},  // nothing beyond the first spacings
    // Merged records (1, 2 twice, 4): where the volume or the weighted mean
    // meets the record count there is no value; Cox-Oakes counts the weight
    // as two observations, Greenwood counts the record once (numpy).
    {"SpacingsGini", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"Gini", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"HollanderProschan", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"ShapiroWilk", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"HarrisF(0.25)", {1, 2, 4, 7, 9}, {1, 2, 1, 1, 1}, kNot, 0},
    {"GnedenkoF(0.5)", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"CoxOakes", {1, 2, 4}, {1, 2, 1}, 1.1990971761561986, 1e-13},
    {"CoxOakes", {1, 2, 2, 4}, {}, 1.1990971761561986, 1e-13},
    {"Greenwood", {1, 2, 4}, {1, 2, 1}, 63.0 / 49, 1e-15},
    // The geometric mean of 120 values whose running product leaves the
    // range of a double: √2·10⁵ over 1.5·10⁵.
    {"Lawless", Repeated({{1e5, 60}, {2e5, 60}}), {}, 0.942809041582063, 1e-13},
    {"Lawless", Repeated({{1e-5, 60}, {2e-5, 60}}), {}, 0.942809041582063, 1e-13},
};

void CheckRows(const std::vector<Row>& rows, double relative) {
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " on " + ::testing::PrintToString(r.values));
        const double s = StatisticOf(Name(r.name), r.values, r.weights);
        if (r.expected == kRejects || r.expected == kNot)
            EXPECT_EQ(s, r.expected);
        else
            EXPECT_NEAR(s, r.expected, std::fmax(r.tolerance, relative * std::fabs(r.expected)));
    }
}

TEST(ExponentialityRatioSpacing, WorkedValues) { CheckRows(kWorked, 0); }
TEST(ExponentialityRatioSpacing, AgreeWithIndependentComputations) { CheckRows(kFormula, 1e-12); }
TEST(ExponentialityRatioSpacing, ExcludedUncomputableAndWeightedSamples) { CheckRows(kEdges, 0); }

TEST(ExponentialityRatioSpacing, EmptySampleHasNoStatistic) {
    for (const char* name : {"Greenwood", "Moran", "Sherman", "Lawless", "WongWong", "Jackson", "SpacingsGini", "Gini",
                             "CoxOakes", "HarrisF(0.3)", "GnedenkoF(0.3)", "Epstein", "Tiko", "MaxInterval", "Fisher",
                             "U1", "U2", "HollanderProschan", "KARR", "ShapiroWilkE", "ShapiroWilk"})
        EXPECT_EQ(StatisticOf(Name(name), {}), kNot) << name;
}

// The triple count against all triples, on samples rounded so that ties and
// sums equal to a third value occur.
TEST(ExponentialityRatioSpacing, HollanderProschanCountsEveryTriple) {
    std::mt19937 engine(47);
    std::exponential_distribution<double> law(1.0);
    for (int n : {3, 4, 7, 30, 61}) {
        for (double unit : {1.0, 0.1}) {
            std::vector<double> x(n);
            for (double& v : x) v = std::round(law(engine) / unit) * unit;
            std::vector<double> sorted = x;
            std::sort(sorted.begin(), sorted.end());
            std::int64_t t = 0;
            for (int k = 0; k < n; ++k)
                for (int i = k + 1; i < n; ++i)
                    for (int j = i + 1; j < n; ++j) t += sorted[j] > sorted[i] + sorted[k];
            const double N = n, e = N * (N - 1) * (N - 2) / 8;
            const double d = 1.5 * N * (N - 1) * (N - 2) * (5.0 / 2592 * (N - 3) * (N - 4) + 7.0 / 432 * (N - 3) + 1.0 / 48);
            EXPECT_NEAR(StatisticOf(Name("HollanderProschan"), x), (t - e) / std::sqrt(d), 1e-12) << n << " " << unit;
        }
    }
}

Distribution* LawOf(const std::string& name, ParametersSet& request) {
    const std::unique_ptr<CriterionBase> c = Make(name);
    return dynamic_cast<Criterion_StatisticDistributionBased&>(*c).LimitingLaw(&request);
}

// The F laws built for the sample: /usr/bin/python3, scipy.stats.f.cdf(S, d1, d2),
// d1 = 2r, d2 = 2(n - r) (Gnedenko) or d1 = 4r, d2 = 2(n - 2r) (Harris).
TEST(ExponentialityRatioSpacing, FLawsHaveTheDegreesOfFreedomOfTheSample) {
    struct LawRow {
        const char* name;
        std::vector<double> sample;
        double at, cdf;
    };
    const LawRow rows[] = {
        {"GnedenkoF(0.3)", kA, 0.839510181362772, 0.44433638556647576},  // F(6, 18)
        {"HarrisF(0.3)", kA, 0.899359812762443, 0.4286165746599604},     // F(12, 12)
        {"HarrisF(0.3)", OneToTen(), 1.0, 0.5173903360000001},           // F(8, 12): r = 2
        {"GnedenkoF(0.3)", OneToTen(), 19.0 / 9, 0.8731979875664609},    // F(4, 16)
        {"GnedenkoF(0.7)", OneToTen(), 3.0, 0.9364657932948184},         // F(12, 8)
        {"HarrisF(0.4)", kB, 0.490129233511586, 0.07300240916293006},    // F(32, 8)
    };
    for (const LawRow& r : rows) {
        SCOPED_TRACE(r.name);
        ParametersSet request = Request(r.sample);
        const std::unique_ptr<Distribution> law(LawOf(Name(r.name), request));
        ASSERT_NE(law, nullptr);
        EXPECT_NEAR(law->Cdf(r.at), r.cdf, 1e-10);
        // Two-sided: p = 2·min(F, 1 - F).
        const std::unique_ptr<TestingResult> result(Make(Name(r.name))->Test(&request));
        ASSERT_FALSE(result->failed) << result->message;
        EXPECT_NEAR(result->statistic.left, r.at, 1e-12);
        EXPECT_NEAR(result->pValue, 2 * std::fmin(r.cdf, 1 - r.cdf), 1e-9);
    }
}

// A sample too small for p is no evidence against the hypothesis: the
// result fails, and no law is built with r < 1 or an empty group.
TEST(ExponentialityRatioSpacing, FTestsTooSmallForTheProportionFail) {
    for (const auto& [name, sample] : {std::pair{"HarrisF(0.4)", kFive}, std::pair{"GnedenkoF(0.1)", kFive},
                                       std::pair{"HarrisF(0.1)", std::vector<double>{1, 2, 4}}}) {
        SCOPED_TRACE(name);
        ParametersSet request = Request(sample);
        EXPECT_EQ(LawOf(Name(name), request), nullptr);
        const std::unique_ptr<TestingResult> result(Make(Name(name))->Test(&request));
        EXPECT_TRUE(result->failed);
        EXPECT_EQ(result->message, kStatisticNotComputedMessage);
    }
    ParametersSet merged = Request({1, 2, 4, 7, 9}, {1, 2, 1, 1, 1});
    EXPECT_EQ(LawOf(Name("GnedenkoF(0.5)"), merged), nullptr);
}

// Gini's Z from numpy's G (/usr/bin/python3: G = |x_i - x_j| summed over the
// grid / 2 / ((n - 1)Σx), Z = √(12(n - 1))(G - 0.5)) and the two normal
// tests' p-values 2·scipy.stats.norm.sf(|Z|).
TEST(ExponentialityRatioSpacing, GiniAndCoxOakesAreDecidedByTheNormalLaw) {
    struct NormalRow {
        const char* name;
        const std::vector<double>* sample;
        double statistic, p;
    };
    const NormalRow rows[] = {
        {"Gini", &kA, -0.33568874739383847, 0.7371055922066689},
        {"Gini", &kB, 0.39834063543886244, 0.690379110758807},
        {"CoxOakes", &kA, 0.885469104095901, 0.37590367594933716},
    };
    for (const NormalRow& r : rows) {
        SCOPED_TRACE(r.name);
        ParametersSet request = Request(*r.sample);
        const std::unique_ptr<TestingResult> result(Make(Name(r.name))->Test(&request));
        ASSERT_FALSE(result->failed) << result->message;
        EXPECT_NEAR(result->statistic.left, r.statistic, 1e-12);
        EXPECT_NEAR(result->pValue, r.p, 1e-9);
    }
    // A value of 0 leaves Cox-Oakes without a statistic: a failed result.
    ParametersSet zero = Request({0, 1, 2, 5});
    EXPECT_TRUE(std::unique_ptr<TestingResult>(Make(Name("CoxOakes"))->Test(&zero))->failed);
}

}  // namespace
