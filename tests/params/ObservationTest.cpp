/*
 * Checks the record of one observation: its default values, how its two bounds decide its kind,
 * which fields count when bounds are compared, and its raw bytes. Each test builds its own
 * records, so no state passes between them.
 */
#include "params/Observation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Observation, DefaultIsAnUnboundedRecordOfWeightOne) {
    Observation o;
    EXPECT_EQ(o.order, 0);
    EXPECT_EQ(o.left, -1e100);
    EXPECT_EQ(o.right, 1e100);
    EXPECT_EQ(o.weight, 1);
    EXPECT_EQ(o.Kind(), 6);
}

TEST(Observation, Kinds) {
    struct Case {
        double left, right;
        int kind;
    };
    // A bound is infinite from 1e100 outwards, not just at that value: -2e100 gives kind 4 like
    // -1e100, while 9.9e99 still gives 1.
    const Case cases[] = {
        {3, 3, 0},
        {-1e100, -1e100, 0},  // equality comes first
        {1e100, 1e100, 0},
        {1, 2, 1},
        {-1e100, 2, 4},
        {-2e100, 2, 4},
        {2, 1e100, 5},
        {2, 5e100, 5},        // the censored copy's right bound
        {-1e100, 1e100, 6},
        {-9.9e99, 9.9e99, 1}, // just inside is finite
    };
    for (const Case& c : cases)
        EXPECT_EQ(Observation(0, c.left, c.right, 1).Kind(), c.kind) << c.left << " " << c.right;
}

TEST(Observation, SameBoundsIgnoresOrderAndWeight) {
    EXPECT_TRUE(Observation::SameBounds(Observation(1, 2, 3, 4), Observation(9, 2, 3, 0)));
    EXPECT_FALSE(Observation::SameBounds(Observation(1, 2, 3, 4), Observation(1, 2, 3.5, 4)));
    EXPECT_FALSE(Observation::SameBounds(Observation(1, 2, 3, 4), Observation(1, 2.5, 3, 4)));
}

TEST(Observation, RecordBytesAreTheFileLayout) {
    Observation o(7, 1.5, -2.0, 3);
    unsigned char bytes[32];
    // The copy takes sizeof o bytes, so the buffer and the expected table must keep the record's
    // size of 32.
    std::memcpy(bytes, &o, sizeof o);
    const unsigned char expected[32] = {
        7, 0, 0, 0, 0, 0, 0, 0,                             // order, zero padding
        0, 0, 0, 0, 0, 0, 0xF8, 0x3F,                       // 1.5
        0, 0, 0, 0, 0, 0, 0, 0xC0,                          // -2.0
        3, 0, 0, 0, 0, 0, 0, 0,                             // weight
    };
    EXPECT_EQ(std::memcmp(bytes, expected, 32), 0);

    Observation copy = o;
    // Assigning a record to itself must leave its fields as they were.
    copy = copy;
    EXPECT_EQ(copy.order, 7);
    EXPECT_EQ(copy.weight, 3);
    EXPECT_TRUE(Observation::SameBounds(copy, o));
}

}  // namespace
