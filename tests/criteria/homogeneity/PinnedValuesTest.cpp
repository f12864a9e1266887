// The statistics that share the median, mean and normal-score helpers, to
// the last bit on fixed samples: the percentage-point tables were simulated
// with these values, so a change of rounding order is a fault even where
// the references of the other tests still agree. Values printed with %.17g
// from the build whose tables are in use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/ScalarParameters.h"
#include "tests/criteria/homogeneity/HomogeneityFixtures.h"
#include "tests/support/ExactText.h"

using namespace homtest;

namespace {

// Odd and even sizes, and a sample with ties (mid-ranks that are not whole).
const Values kOdd = {0.1047, -0.8065, 0.892, -0.9286, -1.1357, 0.5135, 1.3191, 1.2758, 1.3556};
const Values kEven = {0.8059, -0.6979, 1.1559, 1.1589,  0.1322, -1.3972,
                      -0.3552, 0.531,  -2.3109, -0.7274, -2.434, 3.5513};
const Values kTied = {1.4, 0.1, 1.7, 0.6, -0.5, 0.3, 0.1, 0.6};

TEST(PinnedValues, SharedHelpersKeepEveryBit) {
    const struct {
        const char* criterion;
        std::vector<Values> samples;
        double expected;
    } rows[] = {
        {"Criterion_HomogeneityLeveneMean", {kOdd, kEven, kTied}, 2.469298810844494},
        {"Criterion_HomogeneityLeveneMedian", {kOdd, kEven, kTied}, 2.3441385259103935},
        {"Criterion_HomogeneityLeveneMedian", {kEven, kTied}, 3.6983177529851399},
        {"Criterion_HomogeneityLeveneTrimmedMean", {kOdd, kEven, kTied}, 2.4258351953786579},
        {"Criterion_HomogeneityFlignerKilleen", {kOdd, kEven, kTied}, 4.1540018241392289},
        {"Criterion_HomogeneityFlignerKilleen", {kTied, kOdd}, 1.7563245049314602},
        {"Criterion_HomogeneityKlotz", {kOdd, kEven}, 5.8106910735353834},
        {"Criterion_HomogeneityKlotzNorm", {kOdd, kEven}, -0.52173930605109575},
        {"Criterion_HomogeneityKlotzNorm", {kTied, kOdd}, -0.33799028119634267},
        {"Criterion_HomogeneityVanDerWaerden", {kOdd, kEven}, -1.552326477858178},
        {"Criterion_HomogeneityVanDerWaerden", {kTied, kOdd}, -1.3111825430012845},
        {"Criterion_HomogeneityVanDerWaerdenNorm", {kOdd, kEven}, -0.7650665156807257},
        {"Criterion_HomogeneityVanDerVardenaMn", {kOdd, kEven, kTied}, 1.5106092270432849},
        {"Criterion_HomogeneityFisheraIeitsaTerriGefdinga", {kOdd, kEven}, -1.6685280550104933},
        {"Criterion_HomogeneityFisheraIeitsaTerriGefdinga", {kTied, kOdd}, -1.5311596115393791},
        {"Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm", {kOdd, kEven}, -0.76271968194643158},
        {"Criterion_HomogeneityBartlett", {kOdd, kEven, kTied}, 5.5429180212765861},
        {"Criterion_HomogeneityConover", {kOdd, kEven}, -0.80314184959050616},
    };
    for (const auto& row : rows) {
        ParametersSet request = Request(row.samples);
        request.Set(NewParameterDouble(ParamKey::TrimmedMean, 1.0));
        const double actual = Create(row.criterion)->Statistic(&request);
        EXPECT_EQ(actual, row.expected) << row.criterion << " gives " << varko::test::ExactText(actual);
    }
}

}  // namespace
