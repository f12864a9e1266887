// The registry of the workbench's statistics and the texts of their limiting
// laws: captions byte for byte in CP1251, keys, lookup, and the law texts,
// parsed by the law text parser, against scipy's quantiles.

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/statistics/LimitingLawText.h"
#include "models/statistics/StatBase.h"
#include "tests/models/statistics/ModelFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace modeltest;

const char kHotelling[] = "\xD1\xF2\xE0\xF2\xE8\xF1\xF2\xE8\xEA\xE0\x20\xD5\xEE\xF2\xE5\xEB\xEB\xE8\xED\xE3\xE0";
const char kAndersonRubin[] =
    "\xD1\xF2\xE0\xF2\xE8\xF1\xF2\xE8\xEA\xE0\x20\xC0\xED\xE4\xE5\xF0\xF1\xEE\xED\xE0\x2D\xD0\xF3\xE1\xE8\xED\xE0";

TEST(LimitingLawText, TextsOfTheThreeLaws) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        // Hotelling, G = 2, K = 3, n = 100, and G = 3, K = 4, n = 100.
        {FLawText(2, 96), "Shift(Scale(D21(1,48),48),0)"},
        {FLawText(3, 94), "Shift(Scale(D21(1.5,47),31.33333333333333),0)"},
        // LR and LM with k_i = 1, K = 4; over-identification with d = 2.
        {ChiSquareLawText(3), "Shift(Scale(D19(1.5),2),0)"},
        {ChiSquareLawText(2), "Shift(Scale(D19(1),2),0)"},
        {StudentLawText(95), "Shift(Scale(DStudent(95),1),0)"},
        // A degree of freedom of 0 or below names no law.
        {FLawText(0, 10), ""},
        {FLawText(2, 0), ""},
        {FLawText(2, -3), ""},
        {ChiSquareLawText(0), ""},
        {StudentLawText(-1), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// scipy.stats chi2.ppf, f.ppf, t.ppf at 0.9, 0.95, 0.99 (law_quantiles.py,
// scipy 1.10.1).
TEST(LimitingLawText, ParsedLawsHaveTheQuantilesOfTheirLaws) {
    struct Case {
        std::string text;
        double q90, q95, q99;
    };
    const Case cases[] = {
        {ChiSquareLawText(3), 6.2513886311703253, 7.8147279032511792, 11.344866730144373},
        {ChiSquareLawText(2), 4.6051701859880918, 5.991464547107979, 9.2103403719761801},
        {FLawText(2, 48), 2.4166601100530283, 3.1907273359284987, 5.0766638070861196},
        {FLawText(3, 94), 2.1429834470265101, 2.7014476340422702, 3.9970442363926701},
        {FLawText(6, 13), 2.2829794421851473, 2.9152692387027512, 4.6203633955848531},
        {StudentLawText(7), 1.4149239276488585, 1.8945786050613049, 2.9979515668685277},
        {StudentLawText(95), 1.2905265429148436, 1.6610518172519086, 2.3662429592794747},
        // Past the 250 the Student law's own check allows: the model
        // statistics of large samples still get their law (R 4.2 qt).
        {StudentLawText(300), 1.2843798675790135, 1.6499486739376328, 2.3388419237869917},
        {StudentLawText(1000), 1.2823987214609247, 1.6463788172854634, 2.3300826747555128},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Distribution> law(DistrManagerImpl::Instance()->Create(c.text));
        ASSERT_NE(law, nullptr) << c.text;
        EXPECT_NEAR(law->Quantile(0.90), c.q90, 1e-8 * c.q90) << c.text;
        EXPECT_NEAR(law->Quantile(0.95), c.q95, 1e-8 * c.q95) << c.text;
        EXPECT_NEAR(law->Quantile(0.99), c.q99, 1e-8 * c.q99) << c.text;
    }
}

TEST(StatManager, CaptionsKeysAndLookup) {
    const StatManager& registry = StatManager::Instance();
    ASSERT_GE(registry.Count(), 2);
    EXPECT_EQ(registry.Caption(1), kHotelling);
    EXPECT_EQ(registry.Caption(2), kAndersonRubin);
    EXPECT_EQ(registry.Caption(0), "");
    EXPECT_EQ(registry.Caption(registry.Count() + 1), "");

    StatBase* hotelling = registry.Find(kHotelling);
    StatBase* ar = registry.Find(kAndersonRubin);
    ASSERT_EQ(hotelling, registry.At(1));
    ASSERT_EQ(ar, registry.At(2));
    // Byte for byte: a lower-case first letter or a trailing blank finds nothing.
    EXPECT_EQ(registry.Find(std::string("\xF1") + (kHotelling + 1)), nullptr);
    EXPECT_EQ(registry.Find(std::string(kHotelling) + " "), nullptr);

    EXPECT_EQ(hotelling->Keys(), (std::vector<std::string>{"N", "n", "GSCH", "tau", "Method", "ReduceForm"}));
    EXPECT_EQ(ar->Keys(), (std::vector<std::string>{"N", "n", "GSCH", "num_eq", "Gyp"}));
    EXPECT_TRUE(hotelling->RightTailed());
    EXPECT_TRUE(ar->RightTailed());
    // "tau" is Hotelling's only, "Gyp" not Hotelling's; keys are case-sensitive.
    EXPECT_TRUE(hotelling->HasParameter("tau"));
    EXPECT_FALSE(ar->HasParameter("tau"));
    EXPECT_TRUE(ar->HasParameter("Gyp"));
    EXPECT_FALSE(hotelling->HasParameter("Gyp"));
    EXPECT_FALSE(hotelling->HasParameter("method"));
    EXPECT_FALSE(ar->HasParameter("num_eq "));
}

TEST(StatManager, LimitingLawsFollowTheModelsCounts) {
    // G = 2, K = 3; equation 1 includes z1 and z2, equation 2 z1 and z3.
    auto m = TwoEquations();
    Simulate(*m, 100, {Noise1(100), Noise2(100)});
    const StatManager& registry = StatManager::Instance();
    EXPECT_EQ(registry.At(1)->LimitingLaw(*m, 1), "Shift(Scale(D21(1,48),48),0)");
    EXPECT_EQ(registry.At(1)->LimitingLaw(*m, 2), "Shift(Scale(D21(1,48),48),0)");
    EXPECT_EQ(registry.At(2)->LimitingLaw(*m, 1), "Shift(Scale(D21(0.5,48.5),97),0)");
    // Too few observations for the degrees of freedom: no law.
    Simulate(*m, 4, {Noise1(4), Noise2(4)});
    EXPECT_EQ(registry.At(1)->LimitingLaw(*m, 1), "");
    EXPECT_EQ(registry.At(2)->LimitingLaw(*m, 1), "Shift(Scale(D21(0.5,0.5),1),0)");
    Simulate(*m, 3, {Noise1(3), Noise2(3)});
    EXPECT_EQ(registry.At(2)->LimitingLaw(*m, 1), "");
}

}  // namespace
