// The statistics of the thirty randomness and trend criteria, reached by
// their registry names: the worked values of their definitions, the samples
// that leave a statistic undefined, rows computed apart from this code on
// random samples, how a sample's records are read, and the invariance of
// every statistic under a change of units.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "criteria/randomness/RandomnessStatistics.h"
#include "tests/criteria/randomness/RandomnessTestSupport.h"

namespace {

using namespace randomness_test;

const char* const kAllThirty[] = {
    "Criterion_FosterStuartMean",  "Criterion_FosterStuartDisp",    "Criterion_CoxStuartMean",
    "Criterion_CoxStuartDisp",     "Criterion_HsuH",                "Criterion_HsuG",
    "Criterion_RankDispKlotz",     "Criterion_RankDispSavage",      "Criterion_Autocorrelation",
    "Criterion_LjungBox",          "Criterion_Moran",               "Criterion_DuforRoy",
    "Criterion_AutocorrelationSum", "Criterion_WaldWolfowitzRank",  "Criterion_WaldWolfowitzParam",
    "Criterion_Bartels",           "Criterion_Cochran",             "Criterion_WaldWolfowitzSerial",
    "Criterion_Inversion",         "Criterion_InversionT",          "Criterion_InversionK",
    "Criterion_InversionNorm",     "Criterion_Runs",                "Criterion_RunsNorm",
    "Criterion_RamachandranRanganathan", "Criterion_CumulativeSum", "Criterion_Hollin",
    "Criterion_HollinMod",         "Criterion_Serial1",             "Criterion_Serial2",
};

// Exact for marks and whole numbers, otherwise to a few units in the last
// place of the reference.
void ExpectStatistic(double actual, double expected, const std::string& what, double relative = 2e-14) {
    if (expected == kNotComputed || expected == kNotStandardised || expected == std::floor(expected))
        EXPECT_EQ(actual, expected) << what;
    else
        EXPECT_NEAR(actual, expected, relative * std::fabs(expected) + 1e-15) << what;
}

std::vector<double> Sequence(int from, int to) {
    std::vector<double> x;
    for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1) x.push_back(v);
    return x;
}

struct Case {
    const char* criterion;
    const char* sample;
    std::vector<double> x;
    double expected;
};

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        ExpectStatistic(StatisticOf(std::string("Criterion_") + c.criterion, c.x), c.expected,
                        std::string(c.criterion) + " on " + c.sample);
}

// The worked values of each statistic's definition, recomputed to sixteen
// digits by an independent Python program of the formulas (numpy 1.24.2,
// scipy 1.10.1: stats.rankdata(method='ordinal'), stats.f.cdf,
// stats.norm.ppf); each agrees with the rounded value of the definition.
TEST(RandomnessStatistics, WorkedValuesOfTheDefinitions) {
    const std::vector<double> up10 = Sequence(1, 10), up5 = Sequence(1, 5), mixed5 = {5, 1, 4, 2, 3};
    ExpectCases({
        {"FosterStuartMean", "1..10", up10, 4.582484725050916},
        {"FosterStuartDisp", "1..10", up10, 3.992782608695652},
        {"FosterStuartMean", "one value", {5}, 0},
        {"FosterStuartDisp", "one value", {5}, -2.9947950310559004},
        {"FosterStuartMean", "1 3 3: one upper record", {1, 3, 3}, 0.5091649694501018},
        // Beyond the brackets: sqrt(2 ln 51 - 0.8456) and sqrt(2 ln 51 - 3.4253).
        {"FosterStuartMean", "1..51", Sequence(1, 51), 18.873903758624504},
        {"FosterStuartDisp", "1..51", Sequence(1, 51), 20.402118535708983},
        {"CoxStuartMean", "2 1", {2, 1}, 1},
        {"CoxStuartMean", "1 2", {1, 2}, -1},
        {"CoxStuartMean", "3 2 1", {3, 2, 1}, 0.875},
        {"CoxStuartMean", "one value", {7}, kNotStandardised},
        {"CoxStuartDisp", "three values: one group", {1, 5, 2}, kNotStandardised},
        {"HsuH", "1 2 3 10", {1, 2, 3, 10}, 2.1268586511376326},
        {"HsuH", "two values", {1, 4}, 0},
        {"HsuG", "two values", {1, 4}, 0.5},
        {"HsuG", "one value", {4}, 0},
        {"RankDispKlotz", "2 1 3", {2, 1, 3}, 1.2247448713915892},
        {"RankDispKlotz", "1 2 3", {1, 2, 3}, 0},
        {"RankDispKlotz", "one value", {3}, kNotStandardised},
        {"RankDispSavage", "1 2", {1, 2}, 1},
        {"RankDispSavage", "1 2 3", {1, 2, 3}, 1.3887301496588271},
        {"RankDispSavage", "2 1 3", {2, 1, 3}, 0.9258200997725514},
        {"RankDispSavage", "one value", {3}, kNotStandardised},
        {"Autocorrelation", "1..5", up5, 0.7745966692414834},
        {"Autocorrelation", "5 1 4 2 3", mixed5, -1.39427400463467},
        {"Autocorrelation", "three values", {1, 3, 2}, kNotStandardised},
        {"LjungBox", "1..5", up5, 0},
        {"LjungBox", "5 1 4 2 3", mixed5, -2.0706279240848655},
        {"Moran", "1..5", up5, 0.6666666666666666},
        {"Moran", "5 1 4 2 3", mixed5, -1.6666666666666667},
        {"DuforRoy", "1..5", up5, 0.5163977794943222},
        {"DuforRoy", "5 1 4 2 3", mixed5, -1.2909944487358054},
        {"AutocorrelationSum", "1..5", up5, 3.0929011843007617},
        {"AutocorrelationSum", "5 1 4 2 3", mixed5, 0.2379154757154432},
        {"AutocorrelationSum", "two values", {1, 2}, 0},
        {"AutocorrelationSum", "three values", {1, 3, 2}, kNotStandardised},
        {"AutocorrelationSum", "four values", {1, 3, 2, 4}, kNotStandardised},
        {"WaldWolfowitzRank", "1..10", up10, 2.6962059765124957},
        // The correction is added to the mark of a zero variance.
        {"WaldWolfowitzRank", "1 2 3", {1, 2, 3}, 1e-100 + 1.1216 * std::pow(3.0, -0.523)},
        {"WaldWolfowitzParam", "1 -1 alternating", {1, -1, 1, -1, 1, -1}, -2},
        {"WaldWolfowitzParam", "1..5", up5, 0.6956083436402504},
        {"WaldWolfowitzParam", "zeros", {0, 0, 0, 0}, kNotStandardised},
        {"Bartels", "1..10", up10, -3.1922219521417263},
        {"Cochran", "1..6", Sequence(1, 6), 3.857142857142857},
        {"Cochran", "halves with equal means", {1, 3, 3, 1}, 0},
        {"WaldWolfowitzSerial", "1..4", Sequence(1, 4), -1.224744871391589},
        {"WaldWolfowitzSerial", "1..5", up5, -1.5275252316519465},
        {"WaldWolfowitzSerial", "1 5 2 6 3 7", {1, 5, 2, 6, 3, 7}, 1.8257418583505538},
        // Every value at or above the median: no observation below it.
        {"WaldWolfowitzSerial", "1 1 1 1 2", {1, 1, 1, 1, 2}, kNotComputed},
        {"Inversion", "1..10", up10, 0},
        {"InversionT", "1..10", up10, 45},
        {"InversionK", "1..10", up10, 45},
        {"InversionNorm", "1..10", up10, -4.024922359499621},
        {"Inversion", "10..1", Sequence(10, 1), 45},
        {"InversionT", "10..1", Sequence(10, 1), 0},
        {"InversionK", "10..1", Sequence(10, 1), -45},
        {"InversionNorm", "10..1", Sequence(10, 1), 4.024922359499621},
        // The pair of equal ones counts in neither.
        {"Inversion", "3 1 4 1 5", {3, 1, 4, 1, 5}, 3},
        {"InversionT", "3 1 4 1 5", {3, 1, 4, 1, 5}, 6},
        {"InversionK", "3 1 4 1 5", {3, 1, 4, 1, 5}, 3},
        {"InversionNorm", "3 1 4 1 5", {3, 1, 4, 1, 5}, -0.9797958971132712},
        {"InversionK", "constant", {2, 2, 2}, 0},
        {"InversionNorm", "constant", {2, 2, 2}, -1.5 / std::sqrt(66.0 / 72)},
        {"InversionNorm", "one value", {2}, kNotStandardised},
        {"Runs", "1 3 2 4 3 5", {1, 3, 2, 4, 3, 5}, 5},
        {"RunsNorm", "1 3 2 4 3 5", {1, 3, 2, 4, 3, 5}, 1.5453348185725118},
        {"Runs", "1..10", up10, 1},
        {"RunsNorm", "1..10", up10, -4.4206317119643},
        // A flat step forms a run of its own; a step below 1e-7 of the range
        // is flat.
        {"Runs", "1 2 2 3", {1, 2, 2, 3}, 3},
        {"Runs", "1 1.00000005 2", {1, 1.00000005, 2}, 2},
        {"RunsNorm", "two values", {1, 2}, 0},
        {"RunsNorm", "one value", {1}, kNotStandardised},
        {"RamachandranRanganathan", "1..6", Sequence(1, 6), 18},
        {"RamachandranRanganathan", "1 6 2 5 3 4", {1, 6, 2, 5, 3, 4}, 6},
        {"CumulativeSum", "1..6", Sequence(1, 6), 1},
        {"CumulativeSum", "1 6 2 5 3 4", {1, 6, 2, 5, 3, 4}, 3},
        // Values equal to the median lie above: 2 2 2 1 is one run above, then one below.
        {"CumulativeSum", "2 2 2 1", {2, 2, 2, 1}, 0},
        {"RamachandranRanganathan", "2 2 2 1", {2, 2, 2, 1}, 10},
        {"Serial1", "1..6", Sequence(1, 6), 2},
        {"Serial2", "1..6", Sequence(1, 6), 3},
        {"Serial1", "1 6 2 5 3 4", {1, 6, 2, 5, 3, 4}, 6},
        {"Serial2", "1 6 2 5 3 4", {1, 6, 2, 5, 3, 4}, 1},
        {"Serial1", "one value", {3}, 1},
        {"Serial2", "one value", {3}, 1},
        {"Hollin", "1 2 4 8 16", {1, 2, 4, 8, 16}, 0.6429277942631059},
        {"HollinMod", "1 2 4 8 16", {1, 2, 4, 8, 16}, 1.8429023973393086},
    });
}

// The constants chosen by the sample size at the edges of their brackets:
// the Foster-Stuart deviations (closed forms from n = 51 on) and the
// Cox-Stuart group length.
TEST(RandomnessStatistics, ConstantsAtTheEdgesOfTheirBrackets) {
    const struct {
        int n;
        double deviation, sumDeviation;
    } brackets[] = {
        {1, 1.964, 1.288},   {10, 1.964, 1.288}, {11, 2.153, 1.521}, {15, 2.153, 1.521},
        {16, 2.279, 1.677},  {46, 2.645, 2.121}, {50, 2.645, 2.121},
        {51, std::sqrt(2 * std::log(51.0) - 0.8456), std::sqrt(2 * std::log(51.0) - 3.4253)},
    };
    for (const auto& b : brackets) {
        EXPECT_EQ(randomness::FosterStuartDeviation(b.n), b.deviation) << b.n;
        EXPECT_EQ(randomness::FosterStuartSumDeviation(b.n), b.sumDeviation) << b.n;
    }
    const struct {
        int n, length;
    } groups[] = {{47, 2}, {48, 3}, {63, 3}, {64, 4}, {89, 4}, {90, 5}};
    for (const auto& g : groups) EXPECT_EQ(randomness::CoxStuartGroupLength(g.n), g.length) << g.n;
}

// Where a statistic divides by the spread of a constant sample, or the
// sample is too small for one of its divisions, it is not computed.
TEST(RandomnessStatistics, UndefinedWhereTheSampleLeavesNoDivisor) {
    const std::vector<double> constant = {3, 3, 3, 3, 3, 3};
    ExpectCases({
        {"HsuH", "constant", constant, kNotComputed},
        {"HsuH", "one value", {3}, kNotComputed},
        {"Autocorrelation", "constant", constant, kNotComputed},
        {"Autocorrelation", "one value", {3}, kNotComputed},
        {"LjungBox", "constant", constant, kNotComputed},
        {"LjungBox", "one value", {3}, kNotComputed},
        {"Moran", "two values", {1, 2}, kNotComputed},
        {"DuforRoy", "two values", {1, 2}, kNotComputed},
        {"Moran", "constant", constant, kNotComputed},
        {"AutocorrelationSum", "constant", constant, kNotComputed},
        {"WaldWolfowitzParam", "two values", {1, 2}, kNotComputed},
        {"Bartels", "one value", {1}, kNotComputed},
        {"Cochran", "constant", constant, kNotComputed},
        {"Cochran", "one value", {1}, kNotComputed},
        {"WaldWolfowitzSerial", "constant", constant, kNotComputed},
        // One value on each side: the runs have no variance.
        {"WaldWolfowitzSerial", "two values", {1, 2}, kNotComputed},
        {"Hollin", "four values", {1, 2, 4, 8}, kNotComputed},
        {"HollinMod", "one value", {1}, kNotComputed},
    });
    // No records at all, or no sample.
    for (const char* name : kAllThirty) {
        EXPECT_EQ(StatisticOf(name, std::vector<double>{}), kNotComputed) << name;
        ParametersSet empty;
        EXPECT_EQ(Registered(name)->Statistic(&empty), kNotComputed) << name;
    }
}

// Random samples drawn once with numpy 1.24.2, default_rng(55):
// normal(0, 1, 12) to 4 places, normal(5, 2, 9) rounded to whole numbers
// (ties, also at the median), normal(10, 3, 60) to 3 places.
const std::vector<double> kNormal12 = {0.8423, -2.9761, -0.305, 1.4499, -1.244, 0.0532,
                                       1.4999, -1.1682, 0.8106, 1.8989, 0.447,  1.6291};
const std::vector<double> kTied9 = {5, 4, 6, 2, 7, 5, 2, 7, 6};
const std::vector<double> kNormal60 = {
    9.018,  8.117,  11.127, 5.267,  6.533,  13.869, 11.088, 13.804, 10.731, 15.234, 7.018,  13.851,
    13.13,  13.813, 15.179, 9.305,  10.501, 16.487, 14.305, 13.452, 6.195,  16.259, 11.967, 13.237,
    5.229,  11.41,  3.408,  12.793, 10.471, 11.129, 7.433,  11.345, 9.944,  5.209,  11.215, 9.693,
    5.871,  13.379, 6.159,  8.002,  4.533,  5.083,  11.609, 17.558, 8.449,  9.505,  9.378,  13.493,
    17.676, 11.51,  9.888,  13.478, 12.56,  9.664,  10.675, 7.714,  10.715, 6.096,  14.83,  14.81};

// Each statistic on the three samples, from a Python program of the
// definitions written apart from this code (raw power sums for the
// correlations, every pair compared for the inversions, ties ranked by
// stats.rankdata(method='ordinal'), Fisher's law by stats.f.cdf, the normal
// quantile by stats.norm.ppf; numpy 1.24.2, scipy 1.10.1).
TEST(RandomnessStatistics, RandomSamplesAgainstAnIndependentProgram) {
    const struct {
        const char* criterion;
        double expected[3];
    } rows[] = {
        {"FosterStuartMean", {0.9289363678588016, 0.0, 0.7380581766754921}},
        {"FosterStuartDisp", {-0.4177573964497042, 0.11079503105590074, 1.2173597996373944}},
        {"CoxStuartMean", {-1.5374122295716148, -1.1182668882397142, -0.06325433913842468}},
        {"CoxStuartDisp", {1.1832159566199232, -0.6324555320336759, -0.5484084971070817}},
        {"HsuH", {-1.5970739302900998, 0.6264104180891358, 0.1268815936833802}},
        {"HsuG", {0.22006513689862356, 0.6207073527251116, 0.5415137750445392}},
        {"RankDispKlotz", {0.14206058304443295, 0.9170713148326365, 0.3494700416151219}},
        {"RankDispSavage", {1.6371553081861385, 1.4109377450168354, 0.03584736737410779}},
        {"Autocorrelation", {-0.10484272786712963, -1.2512715426208576, 0.29147016825068756}},
        {"LjungBox", {-0.4626361909052352, -1.7183157735506986, 0.15913746808459217}},
        {"Moran", {-0.13948719382896582, -1.372253379753234, 0.2916823745578054}},
        {"DuforRoy", {-0.12733380423869997, -1.2102137261983112, 0.28677980061379943}},
        {"AutocorrelationSum", {-0.6017034276191469, -1.390693177511568, 0.9724599018980282}},
        {"WaldWolfowitzRank", {-0.3748893470681994, -0.7224937640436406, 0.44839385240062146}},
        {"WaldWolfowitzParam", {-0.10763194667514389, -1.1979759778537564, 0.2897785676147828}},
        {"Bartels", {0.39677843478980185, 0.9405967373014976, -0.46222383134527484}},
        {"Cochran", {2.0926364532945296, 0.8138461538461544, 0.9545484544467802}},
        {"WaldWolfowitzSerial", {1.2110601416389966, 1.6329931618554523, 0.2604152298810939}},
        {"Inversion", {21, 13, 917}},
        {"InversionT", {45, 19, 853}},
        {"InversionK", {24, 6, -64}},
        {"InversionNorm", {-1.6457411551769798, -1.0425720702853738, 0.4081873946516996}},
        {"Runs", {8, 7, 47}},
        {"RunsNorm", {0.24768870230903473, 1.1795356492391769, 2.280068214631466}},
        {"RamachandranRanganathan", {18, 13, 150}},
        {"CumulativeSum", {4, 2, 8}},
        {"Hollin", {-0.2878582851519252, -1.483679525222552, 0.037754564680117134}},
        {"HollinMod", {-0.4748405467402604, -1.2232357522459905, 0.2951302912333124}},
        {"Serial1", {9, 7, 32}},
        {"Serial2", {2, 2, 5}},
    };
    const std::vector<double>* samples[] = {&kNormal12, &kTied9, &kNormal60};
    const char* names[] = {"normal 12", "tied 9", "normal 60"};
    for (const auto& row : rows)
        for (int s = 0; s < 3; ++s)
            // The raw power sums of the reference lose a few digits of the
            // correlations and Fisher's law its last ones.
            ExpectStatistic(StatisticOf(std::string("Criterion_") + row.criterion, *samples[s]), row.expected[s],
                            std::string(row.criterion) + " on " + names[s], 1e-11);
}

// A record counts once whatever its weight, and an interval record by its
// left bound.
TEST(RandomnessStatistics, RecordsReadByTheirLeftBoundsOnce) {
    const std::vector<Record> records = {{3, 3, 5}, {1, 4, 1}, {4, 4, 1}, {1, 1, 2}, {5, 9, 1}, {2, 2, 1}};
    const std::vector<double> lefts = {3, 1, 4, 1, 5, 2};
    for (const char* name : kAllThirty) EXPECT_EQ(StatisticOf(name, records), StatisticOf(name, lefts)) << name;
}

// Shifting the data or changing its units changes no statistic, also where
// the data's steps are far below 1e-7 in absolute terms. The units change by
// powers of two, exactly: near-equal deviations from the median that a
// decimal factor rounds apart would swap ranks in the signed-rank tests.
TEST(RandomnessStatistics, UnchangedByShiftAndScale) {
    std::vector<double> shifted, tiny;
    for (double x : kNormal60) {
        shifted.push_back(x + 1000);
        tiny.push_back(std::ldexp(x, -30));
    }
    for (const char* name : kAllThirty) {
        const double base = StatisticOf(name, kNormal60);
        EXPECT_NEAR(StatisticOf(name, shifted), base, 1e-9 * std::fabs(base) + 1e-12) << name << " shifted";
        EXPECT_NEAR(StatisticOf(name, tiny), base, 1e-9 * std::fabs(base) + 1e-12) << name << " in units of 2^-30";
    }
    // Steps of about 7e-9 and products of about 5e-17: an absolute tolerance
    // of 1e-7 would flatten every step and every product.
    const std::vector<double> units = {2, 5, 5, 3, 1, 4, 6, 2};
    std::vector<double> small;
    for (double x : units) small.push_back(std::ldexp(x, -27));
    for (const char* name : {"Criterion_Runs", "Criterion_RunsNorm", "Criterion_Hollin", "Criterion_HollinMod"})
        EXPECT_EQ(StatisticOf(name, small), StatisticOf(name, units)) << name;
}

}  // namespace
