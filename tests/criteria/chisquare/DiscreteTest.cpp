// The tests for discrete data: cells cut by the own points, each record
// counted once, nothing estimated.

#include <gtest/gtest.h>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "distributions/D54Poisson.h"
#include "tests/criteria/chisquare/ChiSquareFixtures.h"

using namespace chitest;

namespace {

// Values 0 0 1 1 1 2 2 3 4 6 with weights 1 2 1 1 3 1 2 2 1 1 against
// Poisson(1.5), whose distribution function at a real x is the law's
// continuous extension gammaincc(x + 1, 1.5). Both point sets give the
// counts O = [3 5 3 2 2], N = 15: a value on an integer point counts once,
// in the cell the point closes. /usr/bin/python3 with numpy and scipy:
// pr = diff([0, scipy.special.gammaincc(q + 1, 1.5), 1]);
// scipy.stats.chisquare(O, N pr) (p-value with 4 degrees of freedom);
// D = sqrt(N) max |cumsum(O)/N - cumsum(pr)|; W = sum(cumsum(O - N pr)² pr) / N.
std::unique_ptr<ParametersSet> PoissonRequest(GroupingSettings* grouping) {
    const std::vector<double> x = {0, 0, 1, 1, 1, 2, 2, 3, 4, 6};
    const std::vector<std::int64_t> w = {1, 2, 1, 1, 3, 1, 2, 2, 1, 1};
    std::vector<Record> records;
    for (std::size_t i = 0; i < x.size(); ++i) records.push_back({x[i], x[i], w[i]});
    return Request(records, new D54(1.5, 0), grouping);
}

const std::vector<double> kHalves = {0.5, 1.5, 2.5, 3.5};
const std::vector<double> kIntegers = {0, 1, 2, 3};

TEST(DiscreteTests, StatisticsMatchNumpy) {
    struct Row {
        const char* name;
        const std::vector<double>* points;
        double value;
    };
    for (const Row& r : {Row{"Criterion_ChiSquareDiscrete", &kHalves, 6.011627515037759},
                         Row{"Criterion_KolmogorovSmirnovDiscrete", &kHalves, 0.7421611164119835},
                         Row{"Criterion_OmegaSmalDiscrete", &kHalves, 0.41934681210409763},
                         Row{"Criterion_ChiSquareDiscrete", &kIntegers, 1.2459663098237532},
                         Row{"Criterion_KolmogorovSmirnovDiscrete", &kIntegers, 0.2924625170877798},
                         Row{"Criterion_OmegaSmalDiscrete", &kIntegers, 0.0348995985084276}}) {
        SCOPED_TRACE(r.name);
        SCOPED_TRACE(r.points->front());
        auto request = PoissonRequest(new GroupingSettings(*r.points));
        auto criterion = Create(r.name);
        ASSERT_NE(criterion, nullptr);
        EXPECT_EQ(criterion->info.group, kCategoryDiscrete);
        EXPECT_TRUE(criterion->AcceptsParameters(*request));
        EXPECT_NEAR(criterion->Statistic(request.get()), r.value, 1e-8 * r.value);
    }
    // Five cells: chi-square with 4 degrees of freedom; scipy's p-value.
    auto request = PoissonRequest(new GroupingSettings(kIntegers));
    auto* chi = dynamic_cast<Criterion_StatisticDistributionBased*>(Create("Criterion_ChiSquareDiscrete").release());
    std::unique_ptr<Distribution> law(chi->LimitingLaw(request.get()));
    ASSERT_NE(law, nullptr);
    EXPECT_NEAR(1 - law->Cdf(1.2459663098237532), 0.8704741242135772, 1e-9);
    delete chi;
}

TEST(DiscreteTests, OtherGroupingIsRefused) {
    for (const char* name :
         {"Criterion_ChiSquareDiscrete", "Criterion_KolmogorovSmirnovDiscrete", "Criterion_OmegaSmalDiscrete"}) {
        SCOPED_TRACE(name);
        auto request = PoissonRequest(new GroupingSettings(GR_EFG, 5));
        auto criterion = Create(name);
        EXPECT_FALSE(criterion->AcceptsParameters(*request));
        EXPECT_EQ(criterion->Statistic(request.get()), -1e100);
    }
    // A record where the law has no mass rejects.
    auto request = Request(Exact({-1, 0, 1}), new D54(1.5, 0), new GroupingSettings(std::vector<double>{-0.5, 0.5}));
    EXPECT_EQ(Create("Criterion_ChiSquareDiscrete")->Statistic(request.get()), 1e100);
}

}  // namespace
