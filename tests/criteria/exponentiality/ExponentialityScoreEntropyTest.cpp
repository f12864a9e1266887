// The exponential-score and entropy tests of exponentiality: worked values,
// numpy computations of each formula on two random samples, the window
// rule, the unit of measurement, and the samples rejected, or left without
// a value, by design.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/MSpacings.h"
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

const std::vector<Row> kWorked = {
    {"Kochar", {2}, {}, 1.7470803, 1e-7},  // √(108/17)·ln 2
    {"Kochar", {1, 2, 3}, {}, 2.1080656, 1e-7},
    {"Corr", {1, 2, 3}, {}, 0.1071429, 1e-7},
    {"Corr2", {1, 2, 3}, {}, 0.0670381, 1e-7},
    {"FortianaGrane", {2}, {}, 0, 0},
    {"FortianaGrane", {1, 3}, {}, 0.3465736, 1e-7},  // ln 2 / 2
    {"FortianaGrane", {1, 2, 3}, {}, 0.3182571, 1e-7},
    {"HegazyGreen01", {1, 2, 3}, {}, 0.2109588, 1e-7},
    {"HegazyGreen02", {1, 2, 3}, {}, 0.0507222, 1e-7},
    {"MontazeriTorabi", {2}, {}, 0, 0},
    // Values proportional to the scores: r = 1.
    {"Corr", {6, 15, 33}, {}, 0, 1e-14},  // 1/3, 1/3 + 1/2, 1/3 + 1/2 + 1 times 18
    {"Corr2", {1, 3}, {}, 0, 1e-14},      // two values always lie on a line
};

// /usr/bin/python3, numpy: each formula written apart from the classes, on
// the two samples of ExponentialityTestSupport.h (x = sort(y), n, k = 1..n,
// m = mean, Y = x/m, q = -log(1 - k/(n + 1)), h = cumsum(1/(n, ..., 1))):
//   Kochar √(108n/17)Σ(2w(1 - log w) - 1)x/Σx, w = (n - k + 1)/(n + 1);
//   Corr, Corr2 n(1 - r²), r = numpy.corrcoef(Y, h or q)[0, 1];
//   FortianaGrane Σc·Y/n, c = (n - k)log(n - k) - (n - k + 1)log(n - k + 1) + log n, c_n = log n;
//   HegazyGreen01/02 mean(|Y - q|), mean((Y - q)²);
//   d = x[min(k + w, n)] - x[max(k - w, 1)] with the window w of the table;
//   Ebrahimi exp(mean(log(n·d/(2w))))/(e·m);
//   Crzcgorzewski log m + 1 - mean(log(n·d/c)), c = 1, 2w, n - k + 1 by k;
//   BaratpourHabibirad Σ((n - k + 1)/n)²·diff(1, exp(Y)); Madukaife Σ(Y + log((n - k + 0.5)/n))²;
//   MontazeriTorabi Σ(2k - n - 1)(1 - exp(-Y))/(2n²);
//   Torabi1/2 mean of g(r), r = (2 - exp(-Y))/(1 + k/n), g = e^(r-1) - r on [0, 1],
//   plus |r³ - 1|^(1/3) or (r - 1)²/(r + 1)² from 1 up.
const std::vector<Row> kFormula = {
    {"Kochar", kA, {}, 1.50398664164075, 0},              {"Kochar", kB, {}, 0.648283155896757, 0},
    {"Corr", kA, {}, 0.168706524014893, 0},               {"Corr", kB, {}, 3.04890303260998, 0},
    {"Corr2", kA, {}, 0.191229392633562, 0},              {"Corr2", kB, {}, 3.77154617614281, 0},
    {"FortianaGrane", kA, {}, 0.769159586924246, 0},      {"FortianaGrane", kB, {}, 1.03666386963854, 0},
    {"HegazyGreen01", kA, {}, 0.12668283758699, 0},       {"HegazyGreen01", kB, {}, 0.230387169146749, 0},
    {"HegazyGreen02", kA, {}, 0.0281802818125042, 0},     {"HegazyGreen02", kB, {}, 0.298152856654249, 0},
    {"Ebrahimi", kA, {}, 0.750716703457149, 0},           {"Ebrahimi", kB, {}, 0.885167289099207, 0},
    {"Crzcgorzewski", kA, {}, -0.459839521370028, 0},     {"Crzcgorzewski", kB, {}, -0.550895300547676, 0},
    {"BaratpourHabibirad", kA, {}, 1.07440001403891, 0},  {"BaratpourHabibirad", kB, {}, 1.33691977435267, 0},
    {"Madukaife", kA, {}, 0.20751199789184, 0},           {"Madukaife", kB, {}, 3.92890432477872, 0},
    {"MontazeriTorabi", kA, {}, 0.0736080250186164, 0},   {"MontazeriTorabi", kB, {}, 0.0796154914406201, 0},
    {"Torabi1", kA, {}, 0.186840710017116, 0},            {"Torabi1", kB, {}, 0.0764335494119911, 0},
    {"Torabi2", kA, {}, 0.000463696063461492, 0},         {"Torabi2", kB, {}, 0.000522860391104174, 0},
    // n(1 - r²) with r = numpy.corrcoef(x/m, h)[0, 1] printed alone.
    {"Corr", kA, {}, 12 * (1 - 0.992945679782514 * 0.992945679782514), 0},
    {"Corr", kB, {}, 20 * (1 - 0.9206274210393155 * 0.9206274210393155), 0},
};

const std::vector<Row> kEdges = {
    // The guarded tests reject a negative smallest value, and the
    // Montazeri-Torabi and Torabi tests a zero mean as well.
    {"Corr", {-1, 2, 3}, {}, kRejects, 0},
    {"Corr2", {-1, 2, 3}, {}, kRejects, 0},
    {"MontazeriTorabi", {-0.5, 2, 3}, {}, kRejects, 0},
    {"MontazeriTorabi", {0, 0, 0}, {}, kRejects, 0},
    {"Torabi1", {-0.5, 2, 3}, {}, kRejects, 0},
    {"Torabi2", {0, 0}, {}, kRejects, 0},
    // A smallest value of 0 is accepted (numpy as above).
    {"Corr", {0, 1, 2, 5}, {}, 0.020703933747410197, 1e-12},
    {"Corr2", {0, 1, 2, 5}, {}, 0.05078301496247084, 1e-12},
    // The unguarded four do not compute on negative values or a zero mean
    // or sum.
    {"Kochar", {-1, 2, 3}, {}, kNot, 0},
    {"FortianaGrane", {-1, 2, 3}, {}, kNot, 0},
    {"HegazyGreen01", {-1, 2, 3}, {}, kNot, 0},
    {"HegazyGreen02", {-1, 2, 3}, {}, kNot, 0},
    {"Kochar", {0, 0}, {}, kNot, 0},
    {"FortianaGrane", {0, 0}, {}, kNot, 0},
    {"HegazyGreen01", {0, 0}, {}, kNot, 0},
    {"Ebrahimi", {0, 0}, {}, kNot, 0},
    {"Crzcgorzewski", {0, 0}, {}, kNot, 0},
    {"BaratpourHabibirad", {0, 0}, {}, kNot, 0},
    {"Madukaife", {0, 0}, {}, kNot, 0},
    // No correlation without spread.
    {"Corr", {2, 2, 2}, {}, kNot, 0},
    {"Corr2", {2}, {}, kNot, 0},
    // A zero m-spacing (m = 1: x(2) = x(4)): Ebrahimi's T is 0, the weighted
    // entropy test rejects.
    {"Ebrahimi", {1, 2, 2, 2, 5}, {}, 0, 0},
    {"Crzcgorzewski", {1, 2, 2, 2, 5}, {}, kRejects, 0},
    // Merged records: the weighted mean meets the record index. Kochar counts
    // each record once.
    {"Corr", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"FortianaGrane", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"HegazyGreen02", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"Ebrahimi", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"MontazeriTorabi", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"Torabi2", {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {"Kochar", {1, 2, 3}, {1, 5, 1}, 2.1080656, 1e-7},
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

TEST(ExponentialityScoreEntropy, WorkedValues) { CheckRows(kWorked, 0); }
TEST(ExponentialityScoreEntropy, AgreeWithIndependentComputations) { CheckRows(kFormula, 1e-12); }
TEST(ExponentialityScoreEntropy, ExcludedUncomputableAndWeightedSamples) { CheckRows(kEdges, 0); }

// Every statistic is free of the unit, the weighted entropy test too.
TEST(ExponentialityScoreEntropy, TheUnitOfMeasurementDoesNotMatter) {
    std::vector<double> tenfold;
    for (double v : kA) tenfold.push_back(10 * v);
    for (const char* name : {"Kochar", "Corr", "Corr2", "FortianaGrane", "HegazyGreen01", "HegazyGreen02", "Ebrahimi",
                             "Crzcgorzewski", "BaratpourHabibirad", "Madukaife", "MontazeriTorabi", "Torabi1",
                             "Torabi2"}) {
        const double s = StatisticOf(Name(name), kA);
        EXPECT_NEAR(StatisticOf(Name(name), tenfold), s, 1e-12 * std::fmax(1, std::fabs(s))) << name;
    }
}

TEST(ExponentialityScoreEntropy, EmptySampleHasNoStatistic) {
    for (const char* name : {"Kochar", "Corr", "Corr2", "FortianaGrane", "HegazyGreen01", "HegazyGreen02", "Ebrahimi",
                             "Crzcgorzewski", "BaratpourHabibirad", "Madukaife", "MontazeriTorabi", "Torabi1",
                             "Torabi2"})
        EXPECT_EQ(StatisticOf(Name(name), {}), kNot) << name;
}

TEST(ExponentialityScoreEntropy, WindowByTheSampleSize) {
    const std::pair<int, int> borders[] = {{1, 1},   {6, 1},   {7, 2},   {8, 2},   {9, 3},   {18, 3},
                                           {19, 4},  {29, 4},  {30, 5},  {39, 5},  {40, 6},  {100, 6},
                                           {101, 7}, {150, 7}, {151, 8}, {200, 8}, {201, 9}, {5000, 9}};
    for (auto [n, m] : borders) EXPECT_EQ(MOptimalWindow(n), m) << n;
    // n = 10, m = 3: 1 (not k) for the first three, 2m inside, n - k + 1 at the end.
    const int expected[] = {1, 1, 1, 6, 6, 6, 6, 3, 2, 1};
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(MSpacingWeight(k, 3, 10), expected[k - 1]) << k;
}

}  // namespace
