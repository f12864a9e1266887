/*
 * Checks which grouping settings a GroupingSettings object accepts through its setters and
 * constructors. A setter answers 0 or -1, and a refused call must leave the object as it was; a
 * refused constructor has no result to return, so it yields the default grouping. The narrower
 * setters check what their type needs, while Set takes nearly anything, so that saved settings can
 * be restored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "params/GroupingSettings.h"

namespace {

// Serves both as the check of a fresh object and as proof that refused calls changed nothing. The
// bounds are not compared.
void ExpectDefault(const GroupingSettings& s) {
    EXPECT_EQ(s.Type(), GR_EFG);
    EXPECT_EQ(s.Intervals(), 7);
    EXPECT_TRUE(s.OwnPoints().empty());
}

// Types 4 and 5 need bounds and type 6 needs points, so SetType refuses them whatever the count.
// Otherwise two intervals are the least, and the type number itself is not checked: 12 and -3
// pass.
TEST(GroupingSettings, SetTypeRefusesBoundedTypesAndTooFewIntervals) {
    struct Case {
        int type, k, result;
    } cases[] = {
        {4, 5, -1}, {5, 5, -1}, {6, 5, -1}, {3, 1, -1}, {0, 5, 0}, {7, 9, 0}, {1, 2, 0}, {12, 4, 0}, {-3, 4, 0},
    };
    for (const Case& c : cases) {
        // A new object per case, started at a pair that no case uses, so that a refused call shows
        // by leaving 2 and 11.
        GroupingSettings s(2, 11);
        EXPECT_EQ(s.SetType(c.type, c.k), c.result) << c.type << " " << c.k;
        EXPECT_EQ(s.Type(), c.result == 0 ? c.type : 2);
        EXPECT_EQ(s.Intervals(), c.result == 0 ? c.k : 11);
    }
}

TEST(GroupingSettings, BoundsOnlyForEqualWidthWithLeftBelowRight) {
    GroupingSettings s;
    EXPECT_EQ(s.SetTypeAndBounds(3, 5, 0, 1), -1);
    EXPECT_EQ(s.SetTypeAndBounds(4, 1, 0, 1), -1);
    EXPECT_EQ(s.SetTypeAndBounds(4, 5, 1, 1), -1);
    EXPECT_EQ(s.SetTypeAndBounds(5, 5, 2, 1), -1);
    // Comparisons with NAN are false, so the rule has to be left < right; a test for left >= right
    // would let this through.
    EXPECT_EQ(s.SetTypeAndBounds(5, 5, 0, NAN), -1);
    ExpectDefault(s);
    EXPECT_EQ(s.SetTypeAndBounds(4, 6, -2, 9.5), 0);
    EXPECT_EQ(s.Type(), 4);
    EXPECT_EQ(s.Intervals(), 6);
    EXPECT_EQ(s.LeftBound(), -2);
    EXPECT_EQ(s.RightBound(), 9.5);
}

// Points that do not strictly increase would misplace weights and make
// frequencies negative: they are refused wherever they come in.
TEST(GroupingSettings, OwnPointsMustStrictlyIncrease) {
    GroupingSettings s;
    EXPECT_EQ(s.SetOwnPoints({}), -1);
    EXPECT_EQ(s.SetOwnPoints({1, 3, 2}), -1);
    EXPECT_EQ(s.SetOwnPoints({1, 1, 2}), -1);
    EXPECT_EQ(s.SetOwnPoints({1, NAN, 2}), -1);
    ExpectDefault(s);
    // Accepting points also sets the type and the count: three points give four intervals.
    EXPECT_EQ(s.SetOwnPoints({-1, 0, 2.5}), 0);
    EXPECT_EQ(s.Type(), GR_OWN);
    EXPECT_EQ(s.Intervals(), 4);
    EXPECT_EQ(s.GetBoundaries(), (std::vector<double>{-1, 0, 2.5}));

    ExpectDefault(GroupingSettings(std::vector<double>{2, 1}));
    EXPECT_EQ(GroupingSettings(std::vector<double>{5}).Intervals(), 2);
}

TEST(GroupingSettings, SetTakesAnyFieldsButUnsoundPoints) {
    GroupingSettings s;
    const std::vector<double> points{1, 2};
    EXPECT_EQ(s.Set(6, 4, 0, 1, &points), -1);  // type 6 needs k - 1 points
    EXPECT_EQ(s.Set(6, 3, 0, 1, nullptr), -1);
    const std::vector<double> falling{2, 1};
    // Falling points are refused even for type 3, which is not the type for own points.
    EXPECT_EQ(s.Set(3, 3, 0, 1, &falling), -1);
    EXPECT_EQ(s.Set(3, GroupingSettings::kMaxIntervals + 1, 0, 1, nullptr), -1);  // a peer's huge k
    ExpectDefault(s);

    // No other check: restoring saved settings of types 4 and 5 must work.
    EXPECT_EQ(s.Set(4, 1, 5, -5, &points), 0);
    // One interval with left 5 above right -5 is taken here, though SetTypeAndBounds would refuse
    // both, and the points are kept beside a type that needs none.
    EXPECT_EQ(s.Type(), 4);
    EXPECT_EQ(s.Intervals(), 1);
    EXPECT_EQ(s.LeftBound(), 5);
    EXPECT_EQ(s.RightBound(), -5);
    EXPECT_EQ(s.OwnPoints(), points);
    // Two points fit three intervals, the k - 1 that type 6 asks for.
    EXPECT_EQ(s.Set(6, 3, 0, 0, &points), 0);
    // A null pointer clears the points stored earlier.
    EXPECT_EQ(s.Set(2, 9, 0, 0, nullptr), 0);
    EXPECT_TRUE(s.OwnPoints().empty());
}

// The constructors follow the setters' rules: type 4 without bounds, a single interval, and bounds
// given to type 3 each end in the default.
TEST(GroupingSettings, RefusedConstructionFallsBackToTheDefault) {
    ExpectDefault(GroupingSettings(4, 5));
    ExpectDefault(GroupingSettings(3, 1));
    ExpectDefault(GroupingSettings(3, 5, 0, 1));
    const GroupingSettings ok(5, 5, 0, 1);
    EXPECT_EQ(ok.Type(), 5);
    GroupingSettings copy(ok);
    GroupingSettings own(std::vector<double>{1, 2});
    // Assignment must copy the points themselves: changing own to {7} afterwards leaves {1, 2} in
    // copy.
    copy = own;
    own.SetOwnPoints({7});
    EXPECT_EQ(copy.OwnPoints(), (std::vector<double>{1, 2}));
}

}  // namespace
