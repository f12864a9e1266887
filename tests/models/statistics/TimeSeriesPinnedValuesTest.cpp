// The Foster-Stuart and Cox-Stuart statistics of a series to the last bit:
// they are computed by the randomness family's functions, and the tables of
// both families were simulated with these values. Values printed with %.17g
// from the build whose tables are in use.

#include "models/statistics/CoxStuart.h"
#include "models/statistics/FosterStuart.h"
#include "tests/support/ExactText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// sin(1.3 t) + 0.05 t + ((7919 t) mod 101) / 50 - 1, t = 1 .. n: n = 40 lies
// in a band of the table, 53 sets two central values aside in groups of
// three, 98 takes the logarithmic forms and groups of five.
std::vector<double> Wavy(int n) {
    std::vector<double> w;
    for (int t = 1; t <= n; ++t) w.push_back(std::sin(1.3 * t) + 0.05 * t + ((7919L * t) % 101) / 50.0 - 1.0);
    return w;
}

TEST(TimeSeriesPinnedValues, FosterStuartAndCoxStuartKeepEveryBit) {
    const struct {
        int n;
        double fosterMeans, fosterVariances, coxMeans, coxVariances;
    } rows[] = {
        {40, 3.1237797735259667, 1.7044472511144133, -3.5642586834398742, -0.76777189594991446},
        {53, 3.7542595577696884, 2.3083301081633558, -1.8175427475720436, 0.13127625787762592},
        {98, 5.8921547944189712, 4.4541385359967975, -5.9665439572712726, 0.40723985345937597},
    };
    for (const auto& row : rows) {
        const std::vector<double> y = Wavy(row.n);
        const double actual[] = {FosterStuartMeans(y), FosterStuartVariances(y), CoxStuartMeans(y),
                                 CoxStuartVariances(y)};
        const double expected[] = {row.fosterMeans, row.fosterVariances, row.coxMeans, row.coxVariances};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(actual[i], expected[i])
                << "n = " << row.n << ", statistic " << i << " gives " << varko::test::ExactText(actual[i]);
    }
}

}  // namespace
