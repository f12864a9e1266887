// The 15-bit generator as a value of its own: the shared generator's
// sequence, without the shared state.

#include "core/Random15.h"
#include "core/SmallNumerics.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Random15, SameSequenceAsTheSharedGenerator) {
    Random15 fresh;
    EXPECT_EQ(6947, fresh.Next());  // (13^13 div 65536) mod 32768
    EXPECT_EQ(302875106592253ULL, fresh.State());

    for (std::int32_t seed : {390625, -1, 100}) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        Random15 own(seed);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(RandomInt15(), own.Next()) << "draw " << i;
        }
        SeedRandom(seed);
        own.Seed(seed);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(RandomUniform(-2.5, 7.0), own.Uniform(-2.5, 7.0)) << "draw " << i;
        }
    }
}

TEST(Random15, CopiesAndOtherUsersDoNotDisturbIt) {
    Random15 a(100);
    a.Next();
    Random15 b = a;
    SeedRandom(5);
    RandomInt15();
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(a.Next(), b.Next());
    }
}

}  // namespace
