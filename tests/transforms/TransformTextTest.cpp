/*
 * Checks that transforms survive the trip to text and back. Most tests parse a text with Read and
 * compare what ToText writes, so reader and writer are tested against each other, while the first
 * test pins the writer alone. Others cover refused texts, the nesting limit in both parsing stages
 * and the reading of a single number. The last two check the rounding of numbers and feed randomly
 * edited texts through parsing, writing, cloning and applying.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "transforms/T0NoTransform.h"
#include "transforms/T1Trend.h"
#include "transforms/T2Significant.h"
#include "transforms/T3Multiple.h"
#include "transforms/T4MultipleRange.h"
#include "transforms/TransformText.h"
#include "tests/transforms/TransformTestUtil.h"

namespace {

// ParseTransform returns a raw pointer that the caller owns. A refused text gives null, which the
// tests see as an empty pointer.
std::unique_ptr<Transform> Read(const std::string& text) { return std::unique_ptr<Transform>(ParseTransform(text)); }

TEST(TransformText, Writers) {
    EXPECT_EQ(TNoTransform().ToText(), "T0()");
    EXPECT_EQ(TTrend(5, 60, 0.1, -2.5, 1e20, 1e-5, 0, 0, 0, 0, 0, 0, 0, 0.0001).ToText(),
              "T1(5,60,0.1,-2.5,1e+20,1e-05,0,0,0,0,0,0,0,0.0001)");
    // The last two pairs are a value and its mark: 0 with mark 0 is written "0", 10 with mark 1 is
    // written "10?". A null inner transform leaves the place before the first comma empty.
    EXPECT_EQ(TMultipleRange(nullptr, 0.5, 0, 0, 10, 1).ToText(), "T4(,0.5,0,10?)");
    EXPECT_EQ(TMultiple(nullptr, 0.25).ToText(), "T3(,0.25)");
    EXPECT_EQ(TSignificant(new TMultiple(new TNoTransform(), 1.0 / 3), -3).ToText(),
              "T2(T3(T0(),0.3333333333333333),-3)");
}

// What each text reads as, told by the text it writes back.
TEST(TransformText, ReadsEveryForm) {
    // Too many or too few arguments often fall back to defaults instead of failing: T1 takes 15 or
    // 16 and reads as 0,100 and zeros, T4 with one or five keeps its inner transform and zeroes
    // the rest. With two arguments T4 does keep 0.5 and marks both absent bounds with "?". An
    // inner text that cannot be read, such as T9(1) or one with a leading space, leaves the inner
    // place empty. Digits for T2 are cut towards zero, so -20.7 passes as -20.
    const struct { const char* text; const char* written; } cases[] = {
        {"T0()", "T0()"},
        {"T0(1,2)", "T0()"},
        {"T0", "T0()"},
        {"T1(5,60)", "T1(5,60,0,0,0,0,0,0,0,0,0,0,0,0)"},
        {"T1()", "T1(0,100,0,0,0,0,0,0,0,0,0,0,0,0)"},
        {"T1(1,2,3,4,5,6,7,8,9,10,11,12,13,14)", "T1(1,2,3,4,5,6,7,8,9,10,11,12,13,14)"},
        {"T1(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15)", "T1(0,100,0,0,0,0,0,0,0,0,0,0,0,0)"},
        {"T1(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16)", "T1(0,100,0,0,0,0,0,0,0,0,0,0,0,0)"},
        {"T1(5?, 60,,x)", "T1(5,60,0,0,0,0,0,0,0,0,0,0,0,0)"},
        {"T4(T0(),0.5,1?,2)", "T4(T0(),0.5,1?,2)"},
        {"T4(T0(),0.5)", "T4(T0(),0.5,0?,0?)"},
        {"T4(T0(),0.5,,3)", "T4(T0(),0.5,0?,3)"},
        {"T4(T0())", "T4(T0(),0,0,0)"},
        {"T4(T0(),1,2,3,4)", "T4(T0(),0,0,0)"},
        {"T3(,0.25)", "T3(,0.25)"},
        {"T3(T2(T0(),1),0.5)", "T3(T2(T0(),1),0.5)"},
        {"T3(T0(),)", "T3(T0(),0)"},
        {"T3(T0())", "T3(T0(),0)"},
        {"T3(T9(1),0.5)", "T3(,0.5)"},
        {"T3( T0(),0.5)", "T3(,0.5)"},
        {"T3(T0(),0.5", "T3(T0(),0)"},  // the last ")" closes T0(, so one argument
        {"T2(T0(),2.9)", "T2(T0(),2)"},
        {"T2(T0(),-20.7)", "T2(T0(),-20)"},
        {"T2(T1(50,100,1),3)", "T2(T1(50,100,1,0,0,0,0,0,0,0,0,0,0,0),3)"},
        {"T2(T0(),1,2)", "T2(T0(),0)"},
    };
    for (const auto& c : cases) {
        const auto t = Read(c.text);
        ASSERT_NE(t, nullptr) << c.text;
        EXPECT_EQ(t->ToText(), c.written) << c.text;
    }

    // The inner T0 adds no parameters, so the indexes 0 to 2 are 0.5, 1? and 2.
    const auto range = Read("T4(T0(),0.5,1?,2)");
    EXPECT_EQ(range->ParamCount(), 3);
    EXPECT_EQ(range->GetParamState(1), 1);
    EXPECT_EQ(range->GetParamState(2), 0);
    EXPECT_EQ(range->GetParam(2), 2);
    EXPECT_NE(dynamic_cast<TMultipleRange*>(range.get()), nullptr);
}

TEST(TransformText, RefusedTextsGiveNothing) {
    // Seventeen arguments are refused, though 15 and 16 still read as a default trend. A bad value
    // in an inner transform refuses the outer text too, unlike an unknown inner name, which merely
    // leaves its place empty.
    const char* refused[] = {
        "", "T9(1)", " T0()", "t0()", "T5()", "T1x(5)",
        "T1(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)",
        // Digits outside -20..20 and negative steps: the text is refused as a whole.
        "T2(T0(),21)", "T2(T0(),-21)", "T2(T0(),1e9)", "T2(T0(),1e300)", "T3(T0(),-0.5)", "T4(,-1,0,1)",
        "T3(T2(T0(),99),0.5)", "T4(T3(,-2),1)",
    };
    for (const char* text : refused) EXPECT_EQ(Read(text), nullptr) << '"' << text << '"';
}

TEST(TransformText, NestingIsLimited) {
    // A depth of 2 gives "T3(T3(T0(),0.5),0.5)", the same form ToText writes, so the result can be
    // compared directly.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "T3(";
        text += "T0()";
        for (int i = 0; i < depth; ++i) text += ",0.5)";
        return text;
    };
    const auto deepest = Read(nested(kMaxTransformNesting));
    ASSERT_NE(deepest, nullptr);
    // Each T3 level adds one parameter and the T0 at the core none, so the count equals the depth.
    EXPECT_EQ(deepest->ParamCount(), kMaxTransformNesting);
    EXPECT_EQ(deepest->ToText(), nested(kMaxTransformNesting));
    EXPECT_EQ(Read(nested(kMaxTransformNesting + 1)), nullptr);

    // Far too deep, with and without closing parentheses: no stack runs out.
    std::string open;
    for (int i = 0; i < 100000; ++i) open += "T2(";
    EXPECT_EQ(Read(open), nullptr);
    EXPECT_EQ(Read(nested(5000)), nullptr);

    // The second stage alone guards its recursion as well.
    std::vector<std::string> args(16);
    // The outer T3 is itself a level: an argument already at the limit makes one level too many
    // and is refused, while one level less lands exactly on the limit.
    args[0] = nested(kMaxTransformNesting);
    args[1] = "0.5";
    EXPECT_EQ(std::unique_ptr<Transform>(CreateTransform("T3", args, 2)), nullptr);
    args[0] = nested(kMaxTransformNesting - 1);
    std::unique_ptr<Transform> outer(CreateTransform("T3", args, 2));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->ToText(), nested(kMaxTransformNesting));
}

TEST(TransformText, OneNumberWithItsMark) {
    const struct { const char* text; double value; int flag; } cases[] = {
        {"2.5?", 2.5, 1},  {" 1e3", 1000, 0}, {"-.5e-1?", -0.05, 1}, {"+7.", 7, 0},   {"1.5e", 1.5, 0},
        {"1.5e+?", 1.5, 1}, {"?5", 0, 0},      {"5??", 5, 0},         {"abc", 0, 0},  {"inf", 0, 0},
        {"nan?", 0, 1},    {"0x10", 0, 0},    {".", 0, 0},           {"- 1", 0, 0},  {"3 ?", 3, 1},
    };
    for (const auto& c : cases) {
        // No case expects -9, so an output the parser failed to write would show.
        double value = -9;
        int flag = -9;
        ParseTransformArg(c.text, value, flag);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(flag, c.flag) << c.text;
    }
    // An empty text leaves both outputs as they were, so the caller's starting values act as
    // defaults.
    double value = 4;
    int flag = 1;
    ParseTransformArg("", value, flag);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(flag, 1);
}

// A trend reads back with each parameter equal to its 16-digit rounding.
TEST(TransformText, TrendRoundTrip) {
    const double values[TTrend::kParamCount] = {
        12.345678901234567, 87.65432109876543, 1.0 / 3, -2.0 / 7, 6.02214076e23, 1.602176634e-19, 0.1,
        -3.141592653589793, 1e-300, -1e16, 123456789012345678.0, 2.5e-5, 9.999999999999999e15, -0.0};
    const TTrend t(values);
    const std::string text = t.ToText();
    const auto back = Read(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ToText(), text);
    for (int i = 0; i < TTrend::kParamCount; ++i) {
        // Sixteen significant digits cannot hold every double exactly, so the parameter is
        // compared with the rounded value and not with values[i].
        char rounded[64];
        std::snprintf(rounded, sizeof rounded, "%.16g", values[i]);
        EXPECT_EQ(back->GetParam(i), std::strtod(rounded, nullptr)) << i;
    }
}

// Random edits of valid texts: whatever reads must write a text that reads
// back to the same text, and must apply to a sample without harm (run under
// the sanitizers too).
TEST(TransformText, MutatedTextsAreSafe) {
    const std::vector<std::string> seeds = {
        "T0()", "T1(5,60,0.1,0,0,1,2,0.5,0,0,0,0,1,0)", "T2(T0(),1)", "T3(,0.25)", "T4(T0(),0.5,1?,2)",
        "T3(T2(T1(0,100,1),2),0.5)", "T4(T3(T0(),0.1),1,-5?,5?)",
    };
    const std::string alphabet = "T01234()(),,,?.-e+5 9";
    // The fixed seed makes a failure repeatable with the same standard library; the distribution's
    // mapping may differ between libraries.
    std::mt19937 rng(20261216);
    // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap round; hence the checks
    // for an empty text below.
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    int read = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = seeds[pick(seeds.size())];
        const int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits; ++e) {
            // The position may equal the length, which is a valid place to insert; erasing and
            // replacing skip it.
            const std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
            switch (pick(4)) {
                case 0: text.insert(at, 1, alphabet[pick(alphabet.size())]); break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                case 2:
                    if (at < text.size()) text[at] = alphabet[pick(alphabet.size())];
                    break;
                // Copies 1 to 12 characters from one place to another, which tends to produce
                // doubled arguments and parentheses.
                default: {
                    const std::size_t from = text.empty() ? 0 : pick(text.size());
                    text.insert(at, text.substr(from, pick(12) + 1));
                    break;
                }
            }
        }
        const auto t = Read(text);
        if (t == nullptr) continue;
        ++read;
        const std::string written = t->ToText();
        // The number reader takes "inf" and "nan" as 0, so such a text cannot come back unchanged
        // and is left out of the round trip.
        if (written.find("inf") != std::string::npos || written.find("nan") != std::string::npos) continue;
        const auto again = Read(written);
        ASSERT_NE(again, nullptr) << text << " -> " << written;
        ASSERT_EQ(again->ToText(), written) << text;
        std::unique_ptr<Transform> copy(t->Clone());
        ASSERT_EQ(copy->ToText(), written);
        // An exact value, an interval and a right-censored record, so that Apply meets several
        // kinds of bounds.
        auto sample = transformtest::MakeSample(
            {Observation(1, 0.3, 0.3, 1), Observation(2, -1.7, 2.2, 2), Observation(3, 4.5, 1e100, 1)});
        t->Apply(sample.get());
        EXPECT_EQ(sample->Count(), 3);
    }
    // Texts that do not read skip all the checks, so this makes sure that enough of them got
    // through for the test to mean something.
    EXPECT_GT(read, 1000);
}

}  // namespace
