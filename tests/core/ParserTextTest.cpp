// The compact text of a formula that serves as a name.
#include "core/Parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// TError is not caught here: a formula that does not parse fails the test through gtest.
std::string Text(const std::string& formula, int32_t limit = -1) {
    CParser parser;
    parser.Parse(formula);
    return parser.TreeToText(limit);
}

TEST(ParserText, NodesAreSpelledAsNames) {
    // The text is a name, not a formula to parse again. Ranges of aggregates are left out, so sums
    // over different ranges can share one text, and "2^(1+1)" loses its inner brackets. A lone
    // index gets row 0, x[1] giving x01, while x[1,2] becomes x12.
    const struct {
        const char* formula;
        const char* text;
    } cases[] = {
        {"x[1]+2*t", "x01_plus_(2)(t)"},
        {"-x[0]^2", "((-x00)^2)"},
        {"(1+2)*3", "(1_plus_2)(3)"},
        {"2^(1+1)", "(2^1_plus_1)"},
        {"ln(2)/lg(2)", "(log(2))_div_(lg(2))"},
        {"7 % 2", "(7)_mod_(2)"},
        {"5-x[1,2]", "5_minus_x12"},
        {"arcsin(0.5)", "asin(0.5)"},
        {"sum(x[i(1)], i(1)=0:n(0)-1)", "sum(x0i1)"},
        {"max(i(2),i(2)=1:3)+min(1,i(1)=1:2)+avg(t,i(1)=1:2)", "max(i2)_plus_min(1)_plus_avg(t)"},
        {"n(1)", "n1"},
        {"30", "30"},
        {"t", "t"},
        {"pi", "3.141592653589793"},
        {"e", "2.718281828459045"},
        {"0.1", "0.1"},
        {"0.3333333333333333", "0.3333333333333333"},
        {"100000000000000000000", "1e+20"},
        {"i(2.5)", "i2.5"},  // the operand's number as written, not the slot
        {"((((t))))", "t"},
        {"sin(1)+cos(1)+tg(1)+ctg(1)", "sin(1)_plus_cos(1)_plus_tan(1)_plus_ctg(1)"},
        {"arcsin(1)+arccos(1)+arctg(1)+arcctg(1)", "asin(1)_plus_acos(1)_plus_atan(1)_plus_arcctg(1)"},
        {"sh(1)+ch(1)+th(1)+cth(1)", "sh(1)_plus_ch(1)_plus_th(1)_plus_cth(1)"},
        {"exp(1)+lg(1)+ln(1)+sqrt(1)+abs(1)", "exp(1)_plus_lg(1)_plus_log(1)_plus_sqrt(1)_plus_abs(1)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.formula), c.text) << c.formula;
}

TEST(ParserText, LimitCutsTheText) {
    // The full text is 10 characters long, so limits of 10 and 1000 leave it whole, 5 cuts inside
    // "_plus_", 0 leaves nothing and -1 means no limit.
    EXPECT_EQ(Text("x[1]+2", 5), "x01_p");
    EXPECT_EQ(Text("x[1]+2", -1), "x01_plus_2");
    EXPECT_EQ(Text("x[1]+2", 0), "");
    EXPECT_EQ(Text("x[1]+2", 10), "x01_plus_2");
    EXPECT_EQ(Text("x[1]+2", 1000), "x01_plus_2");
}

}  // namespace
