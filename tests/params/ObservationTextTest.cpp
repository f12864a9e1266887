/*
 * Turns one record of each kind of bounds into text and compares the result with the exact string
 * expected.
 */
#include "params/ObservationText.h"

#include <gtest/gtest.h>

namespace {

TEST(ObservationText, EveryKindOfRecord) {
    struct Case {
        Observation o;
        const char* expected;
    };
    const Case cases[] = {
        {Observation(0, 1, 2, 1), "[1.0, 2.0]"},
        {Observation(0, 1, 1e100, 1), "[1.0, +infty]"},
        {Observation(0, 1, 5e100, 1), "[1.0, +infty]"},
        {Observation(0, -1e100, 2, 1), "[-infty, 2.0]"},
        {Observation(0, 3, 3, 1), "3.0"},
        {Observation(), "undefinded"},
    };
    // The format carries no conversion letter, yet a bound of 1 must come out as 1.0.
    for (const Case& c : cases) EXPECT_EQ(ObservationToString(c.o, "%.1"), c.expected);
}

}  // namespace
