// The simulation positions a law's generator by counting one draw per value,
// so every law class must draw exactly once per value: checked for every
// word the law reader builds a class from.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Rng.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"

TEST(LawDraws, EveryLawClassUsesOneDrawPerValue) {
    int built = 0;
    std::string unbuilt;
    for (const std::string& word : LawCodeWords()) {
        std::unique_ptr<Distribution> law(ParseDistribution(word, nullptr));
        if (!law) law.reset(ParseDistribution(word + "()", nullptr));
        if (!law) {
            unbuilt += word + " ";
            continue;
        }
        ++built;
        law->GetRNG().SetSeed(31);
        for (int i = 0; i < 2; ++i) law->Random();
        EXPECT_EQ(static_cast<RNG_Uniform&>(law->GetRNG()).DrawCount(), 2u) << word;
    }
    EXPECT_EQ(unbuilt, "");
    EXPECT_GT(built, 90);
}
