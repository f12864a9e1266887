// Chen's G, Hegazy-Green T1 and T2, Ali-Chergo-Revesz, Gastwirth and Grubbs:
// numpy computations of the formulas (no library computes them), Grubbs'
// ratio against Grubbs' G, its counts, and the invariance of the distances.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "criteria/normality/NormalityShape.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

constexpr char kChenG[] = "Criterion_NormalityChenG";
constexpr char kT1[] = "Criterion_NormalityHegazyGreenT1";
constexpr char kT2[] = "Criterion_NormalityHegazyGreenT2";
constexpr char kACR[] = "Criterion_NormalityAliChergoRevesa";
constexpr char kGastwirth[] = "Criterion_NormalityGastwirth";
constexpr char kGrubbs[] = "Criterion_NormalityGrubbs";

// scripts/normality_scores_references.py; A has 15 values (the median is the
// middle value), B 40 (the mean of the two middle values).
TEST(QuantileDistance, AgreeWithNumpyFormulas) {
    struct Case {
        const char* name;
        double a, b;
    };
    const Case cases[] = {
        {kChenG, 0.036345462692356605, 0.03528630637877092},
        {kT1, 0.16464175970216807, 0.28626813852113014},
        {kT2, 0.05350839379834305, 0.19741367049193997},
        {kACR, 0.15649555934317635, 0.9532145588303917},
        {kGastwirth, 0.042391147735508235, 3.4201552827107222},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(StatisticOf(c.name, kA), c.a, 1e-12 * std::fmax(1, std::fabs(c.a)));
        EXPECT_NEAR(StatisticOf(c.name, kB), c.b, 1e-12 * std::fmax(1, std::fabs(c.b)));
    }
}

TEST(QuantileDistance, DistancesUnchangedByLocationAndScale) {
    std::vector<double> moved = kR;
    for (double& v : moved) v = -40 + 0.25 * v;
    for (const char* name : {kChenG, kT1, kT2, kACR, kGastwirth})
        EXPECT_NEAR(StatisticOf(name, moved), StatisticOf(name, kR), 1e-12) << name;
}

double Grubbs(const std::vector<double>& x, const int* c, const int* d) {
    ParametersSet request = Request({x});
    if (c != nullptr) request.Set(NewParameterInt("GrubbsMinimalNumVibros", *c));
    if (d != nullptr) request.Set(NewParameterInt("GrubbsMaximalNumVibros", *d));
    return Make(kGrubbs)->Statistic(&request);
}

// SS'/SS with the suspects removed. One suspect: 1 - n·G²/(n - 1)², G = (x(n)
// - x̄)/s or (x̄ - x(1))/s from numpy; more: numpy's sum of squares of the
// kept values. The declared counts (0, 1) are the largest value alone.
TEST(QuantileDistance, GrubbsRatioOfTheSumsOfSquares) {
    struct Case {
        int c, d;
        double a, b;
    };
    const Case cases[] = {
        {0, 1, 0.8062992982873073, 0.5486091342266823},
        {1, 0, 0.6128328562282284, 0.965015420893388},
        {2, 0, 0.4323654548010662, 0.9365658252735076},
        {1, 1, 0.4554755863866466, 0.5197531755180164},
        {0, 3, 0.6297877264676698, 0.35807737453627714},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "c = " << k.c << ", d = " << k.d);
        EXPECT_NEAR(Grubbs(kA, &k.c, &k.d), k.a, 1e-13);
        EXPECT_NEAR(Grubbs(kB, &k.c, &k.d), k.b, 1e-13);
    }
    // A count that is absent counts 0.
    const int one = 1;
    EXPECT_NEAR(Grubbs(kA, nullptr, &one), 0.8062992982873073, 1e-13);
    EXPECT_NEAR(Grubbs(kA, &one, nullptr), 0.6128328562282284, 1e-13);

    ParametersSet request = Request({kA});
    const std::unique_ptr<CriterionBase> criterion = Make(kGrubbs);
    request.Merge(criterion->declaredParameters);
    EXPECT_NEAR(criterion->Statistic(&request), 0.8062992982873073, 1e-13);
}

// Neither count, no suspect, a negative count, or suspects that leave no
// value: not computed, and a failed result in place of the left tail's
// rejection.
TEST(QuantileDistance, GrubbsCountsWithoutAValue) {
    const int zero = 0, one = 1, minus = -1, four = 4, three = 3;
    const std::vector<double> five = {1.0, 2.0, 2.5, 3.0, 9.0};
    EXPECT_EQ(Grubbs(five, nullptr, nullptr), kStatisticNotComputed);
    EXPECT_EQ(Grubbs(five, &zero, &zero), kStatisticNotComputed);
    EXPECT_EQ(Grubbs(five, &minus, &one), kStatisticNotComputed);
    EXPECT_EQ(Grubbs(five, &one, &four), kStatisticNotComputed);
    EXPECT_EQ(Grubbs({4.0}, &zero, &one), kStatisticNotComputed);
    EXPECT_EQ(Grubbs(std::vector<double>(6, 2.0), &zero, &one), kStatisticNotComputed);
    EXPECT_NE(Grubbs(five, &one, &three), kStatisticNotComputed);

    ParametersSet request = Request({five});
    request.Set(NewParameterInt("GrubbsMinimalNumVibros", 0));
    request.Set(NewParameterInt("GrubbsMaximalNumVibros", 0));
    const std::unique_ptr<TestingResult> result(Make(kGrubbs)->Test(&request));
    EXPECT_TRUE(result->failed);
    EXPECT_EQ(result->message, kStatisticNotComputedMessage);
}

}  // namespace
