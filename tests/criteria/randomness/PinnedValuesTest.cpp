// The trend statistics and those measured from the median, to the last bit
// on fixed samples: the percentage-point tables were simulated with these
// values, so a change of rounding order is a fault even where the
// references of the other tests still agree. Values printed with %.17g from
// the build whose tables are in use.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/criteria/randomness/RandomnessTestSupport.h"
#include "tests/support/ExactText.h"

namespace {

using namespace randomness_test;

// numpy 1.24.2 default_rng(55): normal(0, 1, 12) to 4 places (even n), and
// normal(5, 2, 9) rounded to whole numbers (odd n, ties at the median).
const std::vector<double> kEven = {0.8423, -2.9761, -0.305, 1.4499, -1.244, 0.0532,
                                   1.4999, -1.1682, 0.8106, 1.8989, 0.447,  1.6291};
const std::vector<double> kTied = {5, 4, 6, 2, 7, 5, 2, 7, 6};

// sin(1.3 t) + 0.05 t for t = 1 .. 61: past the bands of Foster-Stuart's
// table and into the Cox-Stuart groups of three.
std::vector<double> Long() {
    std::vector<double> x;
    for (int t = 1; t <= 61; ++t) x.push_back(std::sin(1.3 * t) + 0.05 * t);
    return x;
}

TEST(PinnedValues, TrendAndMedianStatisticsKeepEveryBit) {
    const std::vector<double> longer = Long();
    const struct {
        const char* criterion;
        double expected[3];
    } rows[] = {
        {"FosterStuartMean", {0.92893636785880163, 0, 4.0502131754557471}},
        {"FosterStuartDisp", {-0.41775739644970422, 0.11079503105590074, 4.3942937967328168}},
        {"CoxStuartMean", {-1.5374122295716148, -1.1182668882397142, -4.372057634124678}},
        {"CoxStuartDisp", {1.1832159566199232, -0.63245553203367588, 0.54840849710708173}},
        {"HsuH", {-1.5970739302900998, 0.62641041808913578, 0.2913556272552118}},
        {"HsuG", {0.22006513689862325, 0.62070735272511113, 0.54829124460555734}},
        {"WaldWolfowitzSerial", {1.2110601416389966, 1.6329931618554523, -4.0016157148530151}},
        {"RamachandranRanganathan", {18, 13, 505}},
        {"CumulativeSum", {4, 2, 1}},
        {"Hollin", {-0.28785828515192519, -1.4836795252225521, 1.0686886952709738}},
        {"HollinMod", {-0.47484054674026038, -1.2232357522459905, 5.7271388908241523}},
        {"Serial1", {9, 7, 16}},
        {"Serial2", {2, 2, 15}},
    };
    for (const auto& row : rows) {
        const std::string name = std::string("Criterion_") + row.criterion;
        const std::vector<double>* samples[] = {&kEven, &kTied, &longer};
        for (int i = 0; i < 3; ++i) {
            const double actual = StatisticOf(name, *samples[i]);
            EXPECT_EQ(actual, row.expected[i])
                << name << " on sample " << i << " gives " << varko::test::ExactText(actual);
        }
    }
}

}  // namespace
