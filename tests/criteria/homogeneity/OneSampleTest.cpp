// The four one-sample tests of mean and standard deviation: statistics
// against scipy and numpy, the tested sample chosen by "SampleToTestIndex",
// the laws, and the lists that do not reach the tested index.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DStudent.h"
#include "params/ScalarParameters.h"
#include "tests/criteria/homogeneity/HomogeneityFixtures.h"

using namespace homtest;

namespace {

// Checks four criteria, created by name through the shared fixtures, by sending them requests
// built from samples, hypothesised means and deviations. OneSample assembles such a request,
// StatisticOf returns the number a criterion computes from it, and LawOf returns the distribution
// the criterion proposes for it. The cases first pin the registered texts, tails and declared
// parameters, then the values on fixed data, then the choice of sample by index, and last the
// requests that must give the not-computed value or no law.
constexpr char kZ[] = "Criterion_OneSampleCriterion_m_eq_m0_known_disp_Normal";
constexpr char kT[] = "OneSampleCriterion_m_eq_m0_unknown_disp";
constexpr char kKnownMean[] = "OneSampleCriterion_sigma_eq_sigma0_known_mean";
constexpr char kUnknownMean[] = "OneSampleCriterion_sigma_eq_sigma0_unknown_mean";
const char* const kAll[] = {kZ, kT, kKnownMean, kUnknownMean};

// numpy.random.default_rng(51) normal(0.5, 1.5, size=11), rounded to 4 decimals.
const Values kY = {-0.0256, -1.2754, 0.0466, 0.9474, 0.9307, 3.2945, 0.2129, -1.8185, 2.7633, 0.9305, 0.95};

// Entry i of both lists belongs to sample i. The values under DispersionList are standard
// deviations, not variances: a deviation of 2 enters the chi-square sum as a divisor of 4.
ParametersSet OneSample(const std::vector<Values>& samples, std::vector<double> means, std::vector<double> sds) {
    ParametersSet request = Request(samples);
    request.Set(NewParameterVectorDouble(ParamKey::MeanList, new std::vector<double>(std::move(means))));
    request.Set(NewParameterVectorDouble(ParamKey::DispersionList, new std::vector<double>(std::move(sds))));
    return request;
}

// The request is taken by value, so a temporary can be passed although Statistic needs the address
// of a modifiable set.
double StatisticOf(const char* name, ParametersSet request) { return Create(name)->Statistic(&request); }

std::unique_ptr<Distribution> LawOf(const char* name, ParametersSet request) {
    // The cast to a reference throws std::bad_cast if the criterion has no distribution of its
    // own. The returned law outlives the criterion, which is destroyed here, and may be null.
    const std::unique_ptr<CriterionBase> c = Create(name);
    return std::unique_ptr<Distribution>(dynamic_cast<Criterion_StatisticDistributionBased&>(*c).LimitingLaw(&request));
}

TEST(OneSample, NamesTextsAndTails) {
    const struct {
        const char* key;
        const char* text;
        int tail;
        bool dispersion;
    } rows[] = {
        {kZ, "Критерий m=m0 при известной дисперсии (нормализованный)", kAbsoluteTail, true},
        {kT, "Критерий m=m0 при неизвестной дисперсии", kAbsoluteTail, false},
        {kKnownMean, "Критерий s=s0 при известном МО", kRightTail, true},
        {kUnknownMean, "Критерий s=s0 при неизвестном МО", kRightTail, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const std::unique_ptr<CriterionBase> c = Create(row.key);
        // Stops the test on an unknown name, since the lines below dereference the pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetName(), row.key);
        EXPECT_EQ(c->info.name, row.text);
        EXPECT_EQ(c->info.note, row.text);
        EXPECT_EQ(c->info.group, kCategoryMeanAndVariance);
        EXPECT_EQ(c->CriticalRegionKind(), row.tail);
        EXPECT_TRUE(c->declaredParameters.Has(ParamKey::MeanList));
        EXPECT_EQ(c->declaredParameters.Has(ParamKey::DispersionList), row.dispersion);
    }
    std::vector<CriterionBase*> listed;
    TestManager::Instance()->GetByCategory(listed, kCategoryMeanAndVariance);
    // Counts everything registered under the category, so adding a fifth criterion there fails
    // here.
    EXPECT_EQ(listed.size(), 4u);
}

TEST(OneSample, StatisticsAgainstScipy) {
    // m0 = 0.1, sigma0 = 1.2 on kY. /usr/bin/python3, numpy and scipy 1.10.1:
    // sqrt(n)*(y.mean()-m0)/s0; scipy.stats.ttest_1samp(y, m0).statistic;
    // ((y-m0)**2).sum()/s0**2; ((y-y.mean())**2).sum()/s0**2.
    const double want[] = {1.4714758653210127, 1.1744650751289276, 17.86258151388889, 15.697340291666666};
    // The order of the expected values must follow kAll. They also check one another: the two
    // chi-square sums differ by the squared z, 17.8626 - 15.6973 = 2.1652 = 1.4715^2.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kAll[i]);
        EXPECT_NEAR(StatisticOf(kAll[i], OneSample({kY}, {0.1}, {1.2})), want[i], 1e-12);
    }
    // A mean equal to m0 gives 0 for both tests of the mean.
    EXPECT_NEAR(StatisticOf(kZ, OneSample({{1, 2, 6}}, {3}, {2})), 0.0, 1e-15);
    EXPECT_NEAR(StatisticOf(kT, OneSample({{1, 2, 6}}, {3}, {2})), 0.0, 1e-15);
    // The unknown-mean test of the deviation does not read "MeanList".
    EXPECT_EQ(StatisticOf(kUnknownMean, OneSample({kY}, {-50}, {1.2})),
              StatisticOf(kUnknownMean, OneSample({kY}, {0.1}, {1.2})));
}

TEST(OneSample, TheTestedIndexPicksTheSampleAndBothListEntries) {
    // Index 2: the third sample {1, 2, 6}, m0 = 3, sigma0 = 2 -> z = 0,
    // chi-square known mean (4 + 1 + 9) / 4 = 3.5.
    ParametersSet request = OneSample({{100, 200}, {7, 8, 9}, {1, 2, 6}}, {50, 8, 3}, {10, 1, 2});
    request.Set(NewParameterInt(ParamKey::SampleToTestIndex, 2));
    // z is 0 here whatever deviation is used, so this line pins only the sample and its mean.
    EXPECT_NEAR(StatisticOf(kZ, request), 0.0, 1e-15);
    // This one pins the deviation too: the 10 at index 0 would give 14 / 100 = 0.14.
    EXPECT_NEAR(StatisticOf(kKnownMean, request), 3.5, 1e-15);
    // Three records: chi-square with 3 and 2 degrees of freedom, Student with 2.
    const std::unique_ptr<Distribution> known = LawOf(kKnownMean, request);
    const std::unique_ptr<Distribution> unknown = LawOf(kUnknownMean, request);
    const std::unique_ptr<Distribution> student = LawOf(kT, request);
    ASSERT_NE(dynamic_cast<DScale*>(known.get()), nullptr);
    // Chi-square with k degrees of freedom is a gamma law of shape k / 2 and scale 2, hence 3 / 2
    // here and 2 / 2 for the unknown mean.
    EXPECT_DOUBLE_EQ(known->GetParameter(0), 1.5);
    EXPECT_DOUBLE_EQ(known->GetParameter(1), 2.0);
    EXPECT_DOUBLE_EQ(unknown->GetParameter(0), 1.0);
    ASSERT_NE(dynamic_cast<DStudent*>(student.get()), nullptr);
    EXPECT_DOUBLE_EQ(student->GetParameter(0), 2.0);
    EXPECT_NE(dynamic_cast<D9*>(LawOf(kZ, request).get()), nullptr);
}

TEST(OneSample, IndexesAndListsOutOfReachAreNotComputed) {
    ParametersSet beyond = OneSample({kY}, {0.1}, {1.2});
    beyond.Set(NewParameterInt(ParamKey::SampleToTestIndex, 1));
    // Only the list of means is short; the sample and its deviation exist at index 1.
    ParametersSet shortMeans = OneSample({kY, kY}, {0.1}, {1.2, 1.2});
    shortMeans.Set(NewParameterInt(ParamKey::SampleToTestIndex, 1));
    ParametersSet noDeviation = OneSample({kY}, {0.1}, {0.0});
    for (const char* name : kAll) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, beyond), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, OneSample({kY}, {}, {})), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, OneSample({{}}, {0}, {1})), kStatisticNotComputed);
        // Comparing addresses is enough, because name comes from kAll, which holds these same
        // arrays. This test estimates the mean from the sample, so a short list cannot stop it.
        if (name != kUnknownMean) {
            EXPECT_EQ(StatisticOf(name, shortMeans), kStatisticNotComputed);
        }
        // Student's test takes its deviation from the sample, so a zero sigma0 is no obstacle to
        // it.
        if (name != kT) {
            EXPECT_EQ(StatisticOf(name, noDeviation), kStatisticNotComputed);
        }
    }
    EXPECT_EQ(LawOf(kT, beyond), nullptr);
    EXPECT_EQ(LawOf(kKnownMean, beyond), nullptr);
    // Student's t needs two records that differ.
    EXPECT_EQ(StatisticOf(kT, OneSample({{4, 4, 4}}, {1}, {1})), kStatisticNotComputed);
    // A single record leaves n - 1 = 0 degrees of freedom, so no deviation can be estimated.
    EXPECT_EQ(StatisticOf(kT, OneSample({{4}}, {1}, {1})), kStatisticNotComputed);
}

}  // namespace
