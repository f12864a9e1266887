// The formula language: syntax errors with their numbers and positions, the
// shape of parsed trees, and the guards against hostile formulas.
#include "core/Parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Positions are zero-based byte offsets; an error at the end of the text has the formula's length
// as its position.
struct ErrorCase {
    std::string formula;
    int32_t code;
    int32_t position;
    const char* message;  // nullptr: not checked
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Parses in a fresh parser and hands back a copy of the error, checking on the way that the
// failure left no tree and no index. If the formula is accepted, the test fails and code -1 is
// returned, since 0 is a real error code.
TError ParseError(const std::string& formula) {
    CParser parser;
    try {
        parser.Parse(formula);
    } catch (const TError& e) {
        EXPECT_FALSE(parser.HasTree()) << formula;
        EXPECT_EQ(parser.MaxIndex(), -1) << formula;
        return e;
    }
    ADD_FAILURE() << "no error for: " << formula;
    return TError(-1, "", -1);
}

TEST(Parser, SyntaxErrorsCarryNumberPositionAndMessage) {
    // The codes are written as numbers, so renumbering them in the parser fails this test. Words
    // are folded to lower case and matched whole: "sinh" is refused although "sin" is a keyword.
    // Blanks are skipped before a position is taken, so "2 3" fails at 2.
    const ErrorCase cases[] = {
        {"", 2, 0, "Unexpected end of expression"},
        {"   ", 2, 3, nullptr},
        {"2+", 6, 2, "Unexpected 'EOL'"},
        {"2*", 6, 2, nullptr},
        {"2^", 6, 2, nullptr},
        {"2 3", 3, 2, "End of expression expected"},
        {"1e5", 3, 1, nullptr},  // no exponent: 1 then the word e
        {"1)", 3, 1, nullptr},
        {"2x[1]", 3, 1, nullptr},  // no implied product
        {"Foo(1)", 0, 0, "Unknown keyword: 'foo'"},
        {"sinh(1)", 0, 0, "Unknown keyword: 'sinh'"},
        {"1+J", 0, 2, "Unknown keyword: 'j'"},
        {"2#3", 1, 1, "Unknown symbol: '#'"},
        {"2\t+3", 1, 1, "Unknown symbol: '\t'"},
        {"2+\xE0", 1, 2, "Unknown symbol: '\xE0'"},  // a Cyrillic letter in cp1251
        {"x[1;2]", 1, 3, nullptr},
        {"sin 1", 4, 4, "'(' or '[' expected"},
        {"x1", 4, 1, nullptr},
        {"n 1", 4, 2, nullptr},
        {"sum 1", 4, 4, nullptr},
        {"i 1", 4, 2, nullptr},
        {"sum(1 i(1)=1:2)", 4, 6, nullptr},   // no comma after the body
        {"sum(1,i 1)", 4, 8, nullptr},        // no open after the range's i
        {"sum(1,i(1)", 4, 10, nullptr},       // no "="
        {"sum(1,i(1)=1 2)", 4, 13, nullptr},  // no ":"
        {"x[1", 5, 3, "')' or ']' expected"},
        {"x[1 2]", 5, 4, nullptr},
        {"x[1,2", 5, 5, nullptr},
        {"(1+2", 5, 4, nullptr},
        {"sin(1", 5, 5, nullptr},
        {"n(1", 5, 3, nullptr},
        {"sum(1,i(1)=1:2", 5, 14, nullptr},
        {"sum(1,i(1=1:2)", 5, 9, nullptr},  // index operand not closed
        {"i(1+1)", 5, 3, nullptr},
        {"sum(1,2)", 5, 6, nullptr},        // a range must start with i
        {"--2", 6, 1, "Unexpected '-'"},
        {"+-2", 6, 1, nullptr},
        {")", 6, 0, "Unexpected ')'"},
        {"sum(1,i(-1)=1:2)", 6, 8, nullptr},
        {"1+,", 6, 2, "Unexpected ','"},
    };
    for (const ErrorCase& c : cases) {
        const TError e = ParseError(c.formula);
        EXPECT_EQ(e.code, c.code) << c.formula << ": " << e.message;
        EXPECT_EQ(e.position, c.position) << c.formula << ": " << e.message;
        if (c.message) {
            EXPECT_EQ(e.message, c.message) << c.formula;
        }
        EXPECT_STREQ(e.what(), e.message.c_str());
    }
}

// Input the language leaves open is refused rather than read out of bounds,
// allocated without limit or recursed into without limit.
TEST(Parser, HostileFormulasAreRefused) {
    // The depth positions follow from the limits. Each opening adds a level to the outer one, so
    // what follows the 128th opening is level 129 and is refused there: "(" at 128, "sin(" at 128
    // * 4 = 512, "2^" at 128 * 2 = 256. The last case gives 1 + 127 * 3 + 1 = 383, so the sign
    // costs no level. In a plain chain the k-th operator stands at 2k - 1, the 256th at 511.
    const ErrorCase cases[] = {
        {"sum(1,)", TError::RangeExpected, 6, nullptr},
        {"max(x[0],)", TError::RangeExpected, 9, nullptr},
        {"i(t)", TError::IndexNotConstant, 2, nullptr},
        {"i((1+1))", TError::IndexNotConstant, 2, nullptr},
        {"i(i(1))", TError::IndexNotConstant, 2, nullptr},
        {"sum(1,i((-1))=1:2)", TError::IndexNotConstant, 8, nullptr},
        {"i(10000)", TError::IndexTooLarge, 2, nullptr},
        {"sum(1,i(99999999999999999999)=1:2)", TError::IndexTooLarge, 8, nullptr},
        {Repeat("a", 80), TError::TokenTooLong, 0, nullptr},
        {"1+" + Repeat("7", 80), TError::TokenTooLong, 2, nullptr},
        {"1+0." + Repeat("7", 78), TError::TokenTooLong, 2, nullptr},
        {Repeat("(", 200) + "1" + Repeat(")", 200), TError::TooDeep, 128, "Выражение вложено глубже 128 уровней"},
        {Repeat("sin(", 300) + "1" + Repeat(")", 300), TError::TooDeep, 512, nullptr},
        {Repeat("2^", 300) + "2", TError::TooDeep, 256, nullptr},
        {Repeat("i(", 300) + "1" + Repeat(")", 300), TError::TooDeep, 256, nullptr},
        // a flat chain is shallow to parse but deep to evaluate; the 256th "+"
        // makes the tree 257 high
        {"1" + Repeat("+1", 256), TError::TooDeep, 511, "Выражение глубже 256 уровней операций"},
        {"sin(" + Repeat("1+", 256) + "1)", TError::TooDeep, 515, nullptr},
        {"1" + Repeat("*1", 300), TError::TooDeep, 511, nullptr},
        {Repeat("-", 1) + Repeat("(1+", 300) + "1" + Repeat(")", 300), TError::TooDeep, 383, nullptr},
    };
    for (const ErrorCase& c : cases) {
        const TError e = ParseError(c.formula);
        // Only the first 40 characters are shown, as the longest formula here has 1501.
        EXPECT_EQ(e.code, c.code) << c.formula.substr(0, 40) << ": " << e.message;
        EXPECT_EQ(e.position, c.position) << c.formula.substr(0, 40) << ": " << e.message;
        if (c.message) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

// These formulas sit on the accepted side of limits whose other side the hostile cases try: 127
// openings, a tree 256 high, 79 characters in a token, index number 9999.
TEST(Parser, LimitsThemselvesAreAccepted) {
    CParser parser;
    EXPECT_TRUE(parser.Parse(Repeat("(", 127) + "1" + Repeat(")", 127)));
    EXPECT_TRUE(parser.Parse(Repeat("2^", 127) + "1"));
    EXPECT_TRUE(parser.Parse("1" + Repeat("+1", 255)));
    // depth counts the nodes on the longest path: one constant plus 255 additions.
    EXPECT_EQ(parser.Root()->depth, 256);
    EXPECT_TRUE(parser.Parse(Repeat("7", 79)));
    EXPECT_TRUE(parser.Parse(Repeat("7", 40) + "." + Repeat("7", 38)));
    EXPECT_TRUE(parser.Parse("sum(i(9999),i(9999)=1:2)"));
    EXPECT_EQ(parser.MaxIndex(), 9999);
    EXPECT_EQ(parser.IndexTableSize(), 10000u);
    // a 79-letter word is no keyword, but no over-long token either
    EXPECT_EQ(ParseError(Repeat("a", 79)).code, TError::UnknownKeyword);
}

TEST(Parser, TreeShapes) {
    CParser parser;
    // The sign binds tighter than the power, so this is (-2)^2 = 4 and not -4.
    ASSERT_TRUE(parser.Parse("-2^2"));
    EXPECT_EQ(parser.Root()->kind, TNodeKind::Power);
    EXPECT_EQ(parser.Root()->left->kind, TNodeKind::Negate);

    // Powers group from the right: 2^(3^2) = 512, where grouping from the left would give 64.
    ASSERT_TRUE(parser.Parse("2^3^2"));
    EXPECT_EQ(parser.Root()->kind, TNodeKind::Power);
    EXPECT_EQ(parser.Root()->left->kind, TNodeKind::Constant);
    EXPECT_EQ(parser.Root()->right->kind, TNodeKind::Power);

    ASSERT_TRUE(parser.Parse("1-2-3"));  // left-associative
    EXPECT_EQ(parser.Root()->kind, TNodeKind::Minus);
    EXPECT_EQ(parser.Root()->left->kind, TNodeKind::Minus);

    ASSERT_TRUE(parser.Parse("SIN(PI)"));
    EXPECT_EQ(parser.Root()->kind, TNodeKind::Sin);
    EXPECT_EQ(parser.Root()->left->value, 3.141592653589793);

    // With a single index the parser supplies the row itself: left is a constant 0 and the written
    // 2 goes to the right.
    ASSERT_TRUE(parser.Parse("x(2]"));  // either bracket shape closes
    EXPECT_EQ(parser.Root()->kind, TNodeKind::Element);
    EXPECT_EQ(parser.Root()->left->kind, TNodeKind::Constant);
    EXPECT_EQ(parser.Root()->left->value, 0);
    EXPECT_EQ(parser.Root()->right->value, 2);

    ASSERT_TRUE(parser.Parse("t"));
    EXPECT_EQ(parser.Root()->kind, TNodeKind::Time);
    // Without any i(...) the highest index is -1, which fits a table size of MaxIndex + 1 = 0.
    EXPECT_EQ(parser.MaxIndex(), -1);
    EXPECT_EQ(parser.IndexTableSize(), 0u);
}

TEST(Parser, IndexNumbersSizeTheTable) {
    CParser parser;
    ASSERT_TRUE(parser.Parse("sum(x[i(1)], i(1)=0:n(0)-1)"));
    EXPECT_EQ(parser.MaxIndex(), 1);
    EXPECT_EQ(parser.IndexTableSize(), 2u);
    // the range's index counts even when the body does not name it
    ASSERT_TRUE(parser.Parse("sum(1, i(3)=1:5)"));
    // The table size follows the highest number, not how many indices are used: i(3) alone takes
    // slots 0 to 3.
    EXPECT_EQ(parser.MaxIndex(), 3);
    EXPECT_EQ(parser.IndexTableSize(), 4u);
    // the number is the constant truncated, e and pi included
    ASSERT_TRUE(parser.Parse("i(2.9)+i(pi)+i([e])"));
    // The numbers truncate to 2, 3 and 2. The sum groups from the left, so 2.9 sits under
    // left->left and e under right.
    EXPECT_EQ(parser.MaxIndex(), 3);
    EXPECT_EQ(parser.Root()->left->left->index, 2);
    EXPECT_EQ(parser.Root()->right->index, 2);
}

TEST(Parser, FailedParseDropsTheEarlierTreeAndParserRecovers) {
    CParser parser;
    // Index 2 gives this parse a MaxIndex of 2 and a table of 3, so the -1 and 0 below show that a
    // failed parse resets both.
    ASSERT_TRUE(parser.Parse("sum(1, i(2)=1:5)"));
    EXPECT_THROW(parser.Parse("1+"), TError);
    EXPECT_FALSE(parser.HasTree());
    // The refused text is still kept as the formula, though no tree belongs to it.
    EXPECT_EQ(parser.Formula(), "1+");
    EXPECT_EQ(parser.MaxIndex(), -1);
    EXPECT_EQ(parser.IndexTableSize(), 0u);
    try {
        parser.Evaluate();
        ADD_FAILURE() << "evaluation without a tree";
    } catch (const TError& e) {
        EXPECT_EQ(e.code, TError::NoFormula);
    }
    EXPECT_THROW(parser.TreeToText(-1), TError);
    // The same parser must work again after failures in parsing, evaluating and printing.
    ASSERT_TRUE(parser.Parse("1+2"));
    EXPECT_EQ(parser.Evaluate(), 3);
}

}  // namespace
