// The rules of what each criterion is simulated under, and the sizes of its rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/tables/NullRules.h"

using namespace tables;

namespace {

// Checks how rule text becomes a list of null laws, how a criterion is matched to one of them by
// name or by group, and which sample sizes its rows then cover. Reading either fills a list in
// line order or returns false with a message that names the bad line, and matching works on that
// list. The wildcard comparison and the size grid are checked on their own, the grid by its counts
// and end points. The tests share no state.
TEST(NullRules, ReadAndMatch) {
    const std::string text =
        "# comment line\n"
        "\n"
        "Criterion_NormalityShapiroWilk D9() max=50  # trailing comment\n"
        "Criterion_Skip* none\n"
        "group=5 D1()\n"
        "group=0 D9()\n";
    std::vector<NullRule> rules;
    std::string message;
    ASSERT_TRUE(ReadNullRules(text, rules, message)) << message;
    // The comment line and the blank line give no rule, which leaves four. This has to be an
    // ASSERT, since the lines below index into the list.
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[0].maxSize, 50);
    // A line without max= gets the limit 1000, here the rule for group 5.
    EXPECT_EQ(rules[2].maxSize, 1000);
    struct Case {
        const char* name;
        int category;
        const char* law;  // null: no rule
        int maxSize;
    } cases[] = {
        {"Criterion_NormalityShapiroWilk", 0, "D9()", 50},  // the name line comes first
        {"Criterion_NormalityShapiroWilkRoyston", 0, "D9()", 1000},
        {"Criterion_SkipMe", 0, "none", 1000},
        {"Criterion_ExponentialityGini", 5, "D1()", 1000},
        {"Criterion_Other", 7, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Shapiro-Wilk fits both its own line and group=0, and gets the limit 50 of its own line.
        // The Royston name is longer than that line's name, which has no star, so it falls through
        // to group=0 and the limit 1000.
        const NullRule* rule = MatchRule(rules, c.name, c.category);
        // No rule at all is a null pointer, while "none" is a rule that was found and whose law is
        // that word. The continue keeps the null from being dereferenced below.
        if (c.law == nullptr) {
            EXPECT_EQ(rule, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(rule, nullptr) << c.name;
        EXPECT_EQ(rule->law, c.law) << c.name;
        EXPECT_EQ(rule->maxSize, c.maxSize) << c.name;
    }
}

TEST(NullRules, BadLinesNameTheirNumber) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"group=0 D9()\nCriterion_X\n", "line 2: no law"},
        {"Criterion_X D9() max=0\n", "line 1: cannot read \"max=0\""},
        {"Criterion_X D9() min=5 max=4\n", "line 1: min= is above max="},
        {"Criterion_X D9() maxi=20\n", "line 1: cannot read \"maxi=20\""},
        {"Criterion_X D9() max=20x\n", "line 1: cannot read \"max=20x\""},
        {"\n\ngroup=x D9()\n", "line 3: cannot read \"group=x\""},
    };
    for (const Case& c : cases) {
        std::vector<NullRule> rules;
        std::string message;
        EXPECT_FALSE(ReadNullRules(c.text, rules, message)) << c.text;
        EXPECT_EQ(message, c.message);
    }
}

TEST(NullRules, NamePatterns) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*", "anything", true},          {"*", "", true},
        {"Criterion_Normality*", "Criterion_NormalityGeary", true},
        {"Criterion_Normality*", "Criterion_Normalit", false},
        {"*Wilk", "Criterion_NormalityShapiroWilk", true},
        {"*Wilk", "Criterion_NormalityShapiroWilkRoyston", false},
        {"C*a*y", "Criterion_NormalityGeary", true},
        {"Criterion_X", "Criterion_X", true},  {"Criterion_X", "Criterion_XY", false},
        {"a**b", "ab", true},             {"a*b*c", "abbbc", true},
    };
    // A pattern has to cover the whole name: *Wilk fails on a name that goes on after Wilk. A star
    // may also stand for nothing, which is why a**b fits ab.
    for (const Case& c : cases) EXPECT_EQ(NameMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(NullRules, RowSizes) {
    const std::vector<VolumeList> one = RowSizes(1, 1000);
    ASSERT_EQ(one.size(), 48u);
    EXPECT_EQ(one.front(), VolumeList{3});
    // Sizes 3 to 30 in steps of one take indices 0 to 27, so index 28 is the first size after
    // them, 35.
    EXPECT_EQ(one[28], VolumeList{35});
    EXPECT_EQ(one.back(), VolumeList{1000});
    // A size guard cuts the grid.
    EXPECT_EQ(RowSizes(1, 50).size(), 32u);
    // Up to 50 the grid has the 28 sizes from 3 to 30 and then 35, 40, 45 and 50, which makes 32.
    EXPECT_EQ(RowSizes(1, 50).back(), VolumeList{50});
    // A statistic of fewer values starts lower.
    EXPECT_EQ(RowSizes(1, 1, 1), std::vector<VolumeList>{{1}});
    EXPECT_EQ(RowSizes(1, 4, 2), (std::vector<VolumeList>{{2}, {3}, {4}}));

    // Two samples: the smaller to 30, the larger over the grid from it.
    const std::vector<VolumeList> two = RowSizes(2, 100);
    for (const VolumeList& row : two) {
        ASSERT_EQ(row.size(), 2u);
        EXPECT_LE(row[0], row[1]);
        EXPECT_LE(row[0], 30);
    }
    EXPECT_EQ(two.front(), (VolumeList{3, 3}));
    EXPECT_EQ(two.back(), (VolumeList{30, 100}));
    // n1 = 3 meets all 42 sizes of the grid up to 100, n1 = 30 meets 1 + 14.
    std::size_t withThree = 0, withThirty = 0;
    for (const VolumeList& row : two) {
        // The comparison adds 1 when true. For n1 = 30 the partners are 30 itself and 35 to 100 in
        // steps of five, 1 + 14 = 15.
        withThree += row[0] == 3;
        withThirty += row[0] == 30;
    }
    EXPECT_EQ(withThree, 42u);
    EXPECT_EQ(withThirty, 15u);

    // Any number: the two-sample rows, then k = 3 ... 10 equal sizes.
    const std::vector<VolumeList> any = RowSizes(0, 100);
    // k from 3 to 10 is eight sample counts, each over the 42 sizes up to 100.
    EXPECT_EQ(any.size(), two.size() + 8 * 42);
    EXPECT_EQ(any[two.size()], (VolumeList{3, 3, 3}));
    // Parentheses matter here: this is ten samples of 100, where braces would make a list of the
    // two sizes 10 and 100.
    EXPECT_EQ(any.back(), VolumeList(10, 100));
}

}  // namespace
