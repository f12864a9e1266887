#include "core/ChiSquare.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/NumericCheck.h"

namespace {

using varko::test::RelOnly;

TEST(ChiSquareProbability, MatchesReferenceOnBothTails) {
    // scipy.stats.chi2.sf / chi2.cdf, checked against R pchisq. The fraction
    // takes over from the series where x/2 > 1 and x/2 >= df/2: 4.999 / 5 and
    // 2 / 2.000001 sit on either side. The four-term Stirling series of
    // LogGammaStirling is good to about 2e-11 at 7, which bounds the
    // agreement near 1e-10.
    struct Case {
        double x, df, upper, lower;
    };
    const Case cases[] = {
        {3.841458820694124, 1.0, 0.04999999999999989, 0.9500000000000001},
        {2.0, 2.0, 0.36787944117144245, 0.6321205588285577},
        {1000.0, 1000.0, 0.49405285382923964, 0.5059471461707603},
        {0.5, 3.0, 0.9188914116546758, 0.08110858834532418},
        {5.0, 5.0, 0.4158801869955079, 0.584119813004492},
        {4.999, 5.0, 0.41600224072060277, 0.5839977592793972},
        {2.0, 1.0, 0.15729920705028105, 0.8427007929497151},
        {2.000001, 1.0, 0.15729910327344557, 0.8427008967265545},
        {100.0, 10.0, 5.4497019829205215e-17, 1.0},
        {1e-05, 3.0, 0.9999999915895835, 8.410416508787017e-09},
        {0.3, 0.2, 0.14190859642651132, 0.8580914035734886},
        {750.0, 700.0, 0.09283997205318574, 0.9071600279468143},
        {40.0, 7.5, 2.0272916934286655e-06, 0.9999979727083066},
        {1150.0, 1000.0, 0.0006535276058492326, 0.9993464723941508},
    };
    for (const auto& c : cases) {
        int fault = -5;
        EXPECT_TRUE(RelOnly(ChiSquareProbability(c.x, 1, c.df, &fault), c.upper, 2e-10)) << c.x << ", " << c.df;
        EXPECT_EQ(fault, 0);
        fault = -5;
        EXPECT_TRUE(RelOnly(ChiSquareProbability(c.x, 0, c.df, &fault), c.lower, 2e-10)) << c.x << ", " << c.df;
        EXPECT_EQ(fault, 0);
    }
    int fault = -5;
    EXPECT_NEAR(ChiSquareProbability(2, 1, 2, &fault), std::exp(-1.0), 1e-10);
}

TEST(ChiSquareProbability, FaultCodesInTheirOrder) {
    struct Case {
        double x;
        int upper;
        double df;
        double result;
        int fault;
    };
    const Case cases[] = {
        {0, 1, 5, 1, 0},
        {0, 0, 5, 0, 0},
        {3, 1, 0, -1, 30},
        {-1, 1, 0, -1, 30},  // degrees of freedom are checked first
        {0, 1, -2, -1, 30},
        {-1, 1, 5, -1, 32},
        {-1, 0, 5, -1, 32},
        {0.5, 1, 2000, 1, 0},  // above 1000 degrees, x < 1
        {0.5, 0, 2000, 0, 0},
        {std::nan(""), 1, 5, -1, 32},
        {5, 1, std::nan(""), -1, 30},
        {HUGE_VAL, 1, 5, 0, 0},
        {HUGE_VAL, 0, 5, 1, 0},
    };
    for (const auto& c : cases) {
        int fault = -5;
        EXPECT_EQ(ChiSquareProbability(c.x, c.upper, c.df, &fault), c.result) << c.x << ", " << c.df;
        EXPECT_EQ(fault, c.fault) << c.x << ", " << c.df;
    }
}

TEST(ChiSquareProbability, PeizerPrattAboveThousandDegrees) {
    // exact tails: scipy.stats.chi2.sf, R pchisq(lower.tail = FALSE)
    struct Case {
        double x, df, exactUpper, tol;
    };
    const Case cases[] = {
        {1000.0, 1001.0, 0.5029742172681295, 1e-7},
        {2100.0, 2000.0, 0.05867111137731806, 1e-6},
        {1900.0, 2000.0, 0.9449453137692619, 1e-6},
        {100000.0, 100000.0, 0.4994052918952067, 1e-7},
    };
    for (const auto& c : cases) {
        int fault = -5;
        const double upper = ChiSquareProbability(c.x, 1, c.df, &fault);
        EXPECT_EQ(fault, 11);
        EXPECT_NEAR(upper, c.exactUpper, c.tol) << c.x << ", " << c.df;
        EXPECT_NEAR(ChiSquareProbability(c.x, 0, c.df, &fault), 1 - upper, 1e-15);
    }
    // The approximation as built, not only near the truth.
    int fault = -5;
    EXPECT_NEAR(ChiSquareProbability(1000, 1, 1001, &fault), 0.5029742256, 1e-10);
    // 1000 degrees still take the exact ratio.
    EXPECT_NEAR(ChiSquareProbability(1000, 1, 1000, &fault), 0.4940528538, 1e-10);
    EXPECT_EQ(fault, 0);
}

TEST(ChiSquareProbability, TailsBelowTheCutoffAreZero) {
    // The ratio gives 0 once its logarithm is below -170 (the exact lower
    // tail of 200 on 1000 degrees is 3.8e-178).
    int fault = -5;
    EXPECT_EQ(ChiSquareProbability(200, 0, 1000, &fault), 0);
    EXPECT_EQ(ChiSquareProbability(200, 1, 1000, &fault), 1);
    EXPECT_EQ(fault, 0);
}

TEST(IncompleteGammaRatio, RegularisedBothTails) {
    // scipy.special.gammaincc / gammainc
    const double lgp = LogGammaStirling(2.5);
    int fault = -5;
    EXPECT_TRUE(RelOnly(IncompleteGammaRatio(4, 1, 2.5, lgp, &fault), 0.1562356275777222, 1e-10));
    EXPECT_TRUE(RelOnly(IncompleteGammaRatio(4, 0, 2.5, lgp, &fault), 0.8437643724222779, 1e-10));
    EXPECT_TRUE(RelOnly(IncompleteGammaRatio(0.7, 0, 2.5, lgp, &fault), 0.07568672719833305, 1e-10));
    EXPECT_EQ(fault, 0);
    EXPECT_EQ(IncompleteGammaRatio(0, 1, 2.5, lgp, &fault), 1);
    EXPECT_EQ(IncompleteGammaRatio(0, 0, 2.5, lgp, &fault), 0);
}

TEST(NormalTail, MatchesReference) {
    // scipy.stats.norm.sf / norm.cdf; the fraction starts beyond 2.32 for
    // the far tail and beyond 3.5 for the near side. The density constant
    // has 13 digits, which limits the agreement of the series to ~4e-12.
    struct Case {
        double z, upper, lower;
    };
    const Case cases[] = {
        {0.5, 0.3085375387259869, 0.6914624612740131},
        {1.96, 0.024997895148220435, 0.9750021048517795},
        {2.32, 0.01017043866871968, 0.9898295613312803},
        {2.33, 0.009903075559164245, 0.9900969244408357},
        {3.4, 0.00033692926567688086, 0.9996630707343231},
        {3.6, 0.00015910859015753364, 0.9998408914098424},
        {5.0, 2.866515718791933e-07, 0.9999997133484281},
        {10.0, 7.61985302416047e-24, 1.0},
        {18.0, 9.740948918936876e-73, 1.0},
        {-0.7, 0.758036347776927, 0.24196365222307303},
        {-3.49, 0.9997584897264321, 0.00024151027356783604},
        {-3.51, 0.999775946653009, 0.00022405334699109302},
        {-6.0, 0.9999999990134123, 9.865876450376946e-10},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RelOnly(NormalTail(c.z, 1), c.upper, 1e-11)) << c.z;
        EXPECT_TRUE(RelOnly(NormalTail(c.z, 0), c.lower, 1e-11)) << c.z;
    }
    EXPECT_EQ(NormalTail(0, 1), 0.5);
    EXPECT_EQ(NormalTail(0, 0), 0.5);
    EXPECT_EQ(NormalTail(1.96, 1), NormalTail(-1.96, 0));
    EXPECT_EQ(NormalTail(40, 1), 0);
    EXPECT_EQ(NormalTail(40, 0), 1);
}

TEST(PeizerPrattG, ValuesAndSymmetry) {
    EXPECT_EQ(PeizerPrattG(1), 0);
    EXPECT_EQ(PeizerPrattG(0), 1);
    // closed form (1 - y² + 2y·ln y)/(1 - y)², evaluated by hand at 0.5:
    // (0.75 - ln 2)/0.25
    EXPECT_NEAR(PeizerPrattG(0.5), (0.75 - std::log(2.0)) / 0.25, 1e-15);
    // the series near 1 against the closed form in long double
    for (double y : {0.7, 0.85, 0.999, 1.0001, 1.2, 1.3}) {
        const long double ly = y;
        const long double exact = (1 - ly * ly + 2 * ly * std::log(ly)) / ((1 - ly) * (1 - ly));
        EXPECT_NEAR(PeizerPrattG(y), static_cast<double>(exact), 1e-9) << y;
    }
    for (double y : {0.01, 0.3, 0.8, 1.25, 4.0}) EXPECT_NEAR(PeizerPrattG(1 / y), -PeizerPrattG(y), 1e-12) << y;
}

TEST(LogGammaStirling, MatchesReference) {
    // scipy.special.gammaln; 7 and 6.999 sit on either side of the shift
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {0.5, 0.5723649429247}, {2.5, 0.2846828704729192}, {6.999, 6.577378504451513},
        {7.0, 6.579251212010101}, {7.5, 7.534364236758734}, {500.0, 2605.115850361734},
    };
    for (const auto& c : cases) EXPECT_NEAR(LogGammaStirling(c.x), c.expected, 1e-10) << c.x;
    EXPECT_NEAR(LogGammaStirling(1), 0, 1e-10);
    EXPECT_NEAR(LogGammaStirling(0.5), std::log(std::sqrt(std::acos(-1.0))), 1e-10);
}

}  // namespace
