// The law text reader and factory: texts and the laws they give, round trips
// of every law class, and mutated texts.

#include "distributions/DFunction.h"
#include "distributions/DMixtMixture.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Takes ownership of the raw pointer the reader returns; a text that is no law gives a null
// pointer, which callers check before using it.
std::unique_ptr<Distribution> Parse(const std::string& text)
{
    return std::unique_ptr<Distribution>(ParseDistribution(text, nullptr));
}

// Each text and what the law built from it writes; null where the text is no
// law. The written text pins the class, the parameter order, values and flags.
struct TextCase {
    const char* text;
    const char* written;
};

const TextCase kTextCases[] = {
    // grammar
    {"", nullptr},
    {"(", nullptr},
    {"D9", "D9()"},
    {"D9()", "D9()"},
    {"D9(1,2)", "D9()"},
    {"D9(1,2,3,4)", nullptr},
    {"D9(1,2,3,)", nullptr},
    {" D9()", nullptr},
    {"d9()", nullptr},
    {"D9 ()", nullptr},
    {"X()", nullptr},
    {"D9()garbage", "D9()"},
    // numeric arguments
    {"D54(2)", "D54(2.000000000000000000)"},
    {"D54(2?)", "D54(2.000000000000000000?)"},
    {"D54(2?" "?)", "D54(2.000000000000000000)"},
    {"D54(2? )", "D54(2.000000000000000000)"},
    {"D54(?)", "D54(1.000000000000000000?)"},
    {"D54( 2.5)", "D54(2.500000000000000000)"},
    {"D54(abc)", nullptr},
    {"D54(1e-25)", "D54(1e-25)"},
    {"D55(0.5,3?)", "D55(0.500000000000000000,3.000000000000000000?)"},
    {"D55(,3)", "D55(0.500000000000000000?,3.000000000000000000)"},
    {"D55(0.5)", "D55(0.500000000000000000?,1.000000000000000000?)"},
    {"D55(0.25,?)", "D55(0.250000000000000000,1.000000000000000000?)"},
    // codes and aliases
    {"NORM()", "D9()"},
    {"UNIFORME", "D0()"},
    {"BETA_I(2,3?)", "D20(2.000000000000000000,3.000000000000000000?)"},
    {"BETA_III(2,3,4)", "D22(2.000000000000000000,3.000000000000000000,4.000000000000000000)"},
    {"SB_J(0.5,2)", "D23(0.500000000000000000,2.000000000000000000)"},
    {"SL_J", "D24(0.000000000000000000?,1.000000000000000000?)"},
    {"SU_J(1,2)", "D25(1.000000000000000000,2.000000000000000000)"},
    {"L(2,3)", "D29(2.000000000000000000,3.000000000000000000)"},
    {"D10(1,2)", "Ln(Shift(Scale(D9(),2.000000000000000000),1.000000000000000000))"},
    {"LG_NORM", "Lg(Shift(Scale(D9(),1.000000000000000000?),0.000000000000000000?))"},
    {"D33(,3)", "Ln(Shift(Scale(D13(),3.000000000000000000),0.000000000000000000?))"},
    {"SMIR", "Scale(D1(),2.000000000000000000)"},
    {"Smirnov(5)", "Scale(D1(),2.000000000000000000)"},
    {"Kolmogorov", "D99()"},
    {"KOLM_CENS", "Empty(0.500000000000000000?)"},
    {"RENI1(0.3,20)", "Empty(0.299999999999999989,20.000000000000000000)"},
    {"DStudent(5)", "Empty(5.000000000000000000)"},
    {"Chi_nc(2,3?)", "Empty(2.000000000000000000,3.000000000000000000?)"},
    // wrappers
    {"Shift(Scale(D9(),2?),1)", "Shift(Scale(D9(),2.000000000000000000?),1.000000000000000000)"},
    {"Shift(D9(),1,2)", "Shift(D9(),0.000000000000000000)"},
    {"Shift(D9(),)", "Shift(D9(),0.000000000000000000?)"},
    {"Scale(D9(),?)", "Scale(D9(),1.000000000000000000?)"},
    {"Scale(D9())", "Scale(D9(),1.000000000000000000?)"},
    {"Left(D9(),-1)", "Left(D9(),-1.000000000000000000)"},
    {"Right(D1(),2?)", "Right(D1(),2.000000000000000000?)"},
    {"Shift", nullptr},
    {"Shift()", nullptr},
    {"Shift(X(),1)", nullptr},
    {"Ln(D9())", "Ln(D9())"},
    {"Lg(D9(),5)", "Lg(D9())"},
    {"Reflection(D1())", "Reflection(D1())"},
    {"Ln()", nullptr},
    {"Mixt(D9(),D1())", "Mixt(D9(),D1(),0.489999999999999991?)"},
    {"Mixt1(D9(),D1(),0.3)", "Mixt(D9(),D1(),0.299999999999999989)"},
    {"Mixt(D9())", nullptr},
    {"Mixt(D9(),X())", nullptr},
    {"Mixt(X(),D9())", nullptr},
    {"Mixt(D9(), D1())", nullptr},
    {"Mult(D9(),D1())", "Mult(D9(),D1())"},
    {"Mult(D9())", nullptr},
    // named location-scale laws
    {"Normal(1,2)", "Shift(Scale(D9(),2.000000000000000000),1.000000000000000000)"},
    {"Normal(1?,)", "Shift(Scale(D9(),1.000000000000000000?),1.000000000000000000?)"},
    {"Normal", "Shift(Scale(D9(),1.000000000000000000?),0.000000000000000000?)"},
    {"Normal(1,2,3)", nullptr},
    {"LnNormal(1,2)", "Ln(Shift(Scale(D9(),2.000000000000000000),1.000000000000000000))"},
    {"Exp(0,3)", "Shift(Scale(D1(),3.000000000000000000),0.000000000000000000)"},
    {"ExpClass(1,2)", nullptr},
    {"ExpClass(1,2,3)", "Shift(Scale(D26(1.000000000000000000),3.000000000000000000),2.000000000000000000)"},
    {"ExpClass(,,3)", "Shift(Scale(D26(2.000000000000000000),3.000000000000000000),0.000000000000000000)"},
    {"ExpClass(?,?,?)", "Shift(Scale(D26(2.000000000000000000?),1.000000000000000000?),0.000000000000000000?)"},
    {"ExpClass", nullptr},
    {"D6(3)", "D6(3.000000000000000000,2.000000000000000000?)"},
    {"D6(3,5)", "D6(3.000000000000000000,5.000000000000000000)"},
    {"PARETO(3,5,7)", "D6(2.000000000000000000?,2.000000000000000000?)"},
    {"NAK(0.7)", "D18(0.699999999999999956)"},
    {"DEXP", "D26(2.000000000000000000?)"},
    {"H(2,3)", "D27(2.000000000000000000,3.000000000000000000)"},
    {"D28(2)", "D28(1.000000000000000000?,1.000000000000000000?)"},
    {"G(2,3?)", "D28(2.000000000000000000,3.000000000000000000?)"},
    {"ERL", "D7(2.000000000000000000?)"},
    {"CHI(3)", "D5(3.000000000000000000)"},
    {"VEI(1.5)", "D14(1.500000000000000000)"},
    {"G_MIN(2)", "D17(2.000000000000000000)"},
    {"GAMMA(2.5)", "D19(2.500000000000000000)"},
    {"INVGAUSS(2,3)", "D32(2.000000000000000000,3.000000000000000000)"},
    {"PGW(2,3)", "D50(2.000000000000000000,3.000000000000000000)"},
    {"ExpClass(1,2,)", nullptr},
    // laws of functions of random variables
    {"Function(x[0]*x[1],D9();D1())", "DFunction()"},
    {"Function(x[0],Normal(0,1))", "DFunction(1.000000000000000000,0.000000000000000000)"},
    {"Function(x[0],D9();)", nullptr},
    {"Function(x[0],;D9())", nullptr},
    {"Function(x[0],)", nullptr},
    {"Function(x[0])", nullptr},
    {"Function(x[0]+,D9())", nullptr},
    {"Function(x[1],D9())", nullptr},
    {"Function(x[-1],D9())", nullptr},
    {"Function(x[1,0],D9())", nullptr},
    {"Function(x[0]+n(0),D9())", nullptr},
    {"Function(x[0]*t,D9())", nullptr},
    {"Function(sum(i(0)=0:1,x[i(0)]),D9();D1())", nullptr},
    {"Function(x[0]*avg(i(0)=1:1000000000,1),D9())", nullptr},
    {"Function(x[0],X())", nullptr},
};

// The trace carries the text into every failure message, since all the cases fail at the same few
// lines of code.
TEST(LawText, TextsGiveTheirLaws)
{
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.text);
        const auto law = Parse(c.text);
        if (c.written == nullptr) {
            EXPECT_EQ(law, nullptr);
            continue;
        }
        // Ends the whole test, not just this case, because the next line dereferences the law.
        ASSERT_NE(law, nullptr);
        EXPECT_EQ(law->GetText(), c.written);
    }
}

// Every mixture writes "Mixt"; its text reads back in mode 0 unless only
// mode 1 holds its weight.
TEST(LawText, MixtureModeFollowsTheWordAndTheWeight)
{
    struct Case {
        const char* text;
        int mode;
        int modeReadBack;
    };
    // Mixt1 with 0.3 is built in mode 1, but its text says "Mixt" and 0.3 fits mode 0, so it comes
    // back in mode 0. The weights 3 and -0.5 come back in mode 1, and 1.5 gets mode 1 even under
    // the word "Mixt". A weight of exactly 1 still belongs to mode 0.
    const Case cases[] = {
        {"Mixt1(D9(),D1(),0.3)", 1, 0},
        {"Mixt1(D9(),D1(),3)", 1, 1},
        {"Mixt1(D9(),D1(),-0.5?)", 1, 1},
        {"Mixt(D9(),D1(),1)", 0, 0},
        {"Mixt(D9(),D1(),1.5)", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto law = Parse(c.text);
        ASSERT_NE(law, nullptr);
        // The cast is to a reference, so a law of another class throws std::bad_cast and fails the
        // test instead of giving a null pointer.
        EXPECT_EQ(dynamic_cast<DMixt&>(*law).WeightMode(), c.mode);
        const auto back = Parse(law->GetText());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(dynamic_cast<DMixt&>(*back).WeightMode(), c.modeReadBack);
        // The mode may change on the way back, but the text may not: the written form is already
        // stable after one pass.
        EXPECT_EQ(back->GetText(), law->GetText());
    }
}

TEST(LawText, NumericArgument)
{
    // Both arguments are read and written by the call. 7 and 3 are values no later step expects,
    // so they show that an empty text leaves value and flag untouched.
    double value = 7;
    int flag = 3;
    ParseNumericArgument("", value, flag);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(flag, 3);
    ParseNumericArgument("-2.5e1?", value, flag);
    EXPECT_EQ(value, -25);
    EXPECT_EQ(flag, 1);
    // The "?" counts only at the end, so here it sets no flag, and a text that does not start with
    // a number reads as 0. The flag left at 1 by the step before must be cleared, not kept.
    ParseNumericArgument("?1", value, flag);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(flag, 0);
    // A lone "?" keeps the value it is given and estimates it.
    value = 0.75;
    ParseNumericArgument("?", value, flag);
    EXPECT_EQ(value, 0.75);
    EXPECT_EQ(flag, 1);
}

// These words accept no argument list, an empty one, or one or two arguments. ExpClass is left out
// because it needs exactly three, and so has its own entries among the texts below.
std::vector<std::string> NamedWords()
{
    return {"Cauchy", "Exp", "Laplace", "LnNormal", "Logistic", "Maxwell", "Normal", "Rayleigh", "Seminormal"};
}

// No parameter that is not finite or that the law's own check refuses.
void ExpectValid(const Distribution& law)
{
    // Finiteness is tested apart from ParameterValid, so that an infinite or NaN value is reported
    // even if a law's range check were to let it through.
    for (int i = 0; i < law.GetParameterCount(); ++i) {
        EXPECT_TRUE(std::isfinite(law.GetParameter(i))) << i;
        EXPECT_EQ(law.ParameterValid(i), 1) << i << " = " << law.GetParameter(i);
    }
}

// Every word of the reader, as its own default text and with every argument
// a lone "?", gives a law its own check accepts; a lone "?" keeps the
// default, estimated, as no argument does.
TEST(LawText, EveryDefaultTextGivesAValidLaw)
{
    int checked = 0;
    for (const std::string& word : LawCodeWords()) {
        SCOPED_TRACE(word);
        const auto bare = Parse(word);
        ASSERT_NE(bare, nullptr);
        ExpectValid(*bare);
        const auto empty = Parse(word + "()");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->GetText(), bare->GetText());
        const int n = bare->GetParameterCount();
        // Takes one "?" for each parameter the default law reports: two parameters give word(?,?)
        // and none gives word(). The closing bracket is added only at the Parse call, so the trace
        // shows the text without it.
        std::string asked = word + "(";
        for (int i = 0; i < n; ++i)
            asked += i == 0 ? "?" : ",?";
        SCOPED_TRACE(asked);
        const auto estimated = Parse(asked + ")");
        ASSERT_NE(estimated, nullptr);
        // The written text holds the values and the "?" flags together, so this one comparison
        // shows that both the defaults and their estimated state agree.
        EXPECT_EQ(estimated->GetText(), bare->GetText());
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(LawCodeWords().size()));
    std::vector<std::string> others;
    // Nine words with four argument lists each make 36 texts. They are only checked for valid
    // parameters, not compared with one another.
    for (const std::string& word : NamedWords())
        for (const char* arguments : {"", "()", "(?)", "(?,?)"})
            others.push_back(word + arguments);
    for (const char* text :
         {"ExpClass(?,?,?)", "ExpClass(,,)", "Shift(D9())", "Shift(D9(),?)", "Scale(D9())", "Scale(D9(),?)",
          "Left(D1())", "Left(D1(),?)", "Right(D9(),?)", "Mixt(D9(),D1())", "Mixt1(D9(),D1(),?)",
          "Reflection(D1())", "Ln(D9())", "Lg(D9())", "Mult(D9(),D1())", "Function(x[0],D9())"})
        others.emplace_back(text);
    for (const std::string& text : others) {
        SCOPED_TRACE(text);
        const auto law = Parse(text);
        // The empty slot after the last comma is not counted, which is also why ExpClass(1,2,) is
        // refused while ExpClass(,,3) is a law.
        if (text == "ExpClass(,,)") {  // two arguments: no law
            EXPECT_EQ(law, nullptr);
            continue;
        }
        ASSERT_NE(law, nullptr);
        ExpectValid(*law);
    }
}

// A law whose parameters its own check refuses, or a number that is not
// finite, gives no law; the fault names the innermost text refused and the
// parameters refused, counted from 1.
TEST(LawText, ParametersTheLawRefusesGiveNoLaw)
{
    struct Case {
        const char* text;
        const char* fault;
    };
    // Parameters are shown as the numbers read, without "?" and in short form: 1e-9 appears as
    // 1e-09, and abc as 0, which D54 then refuses. 1e999 overflows to infinity and falls under the
    // finiteness fault. For a bad value inside a wrapper, only the inner text is named, as with
    // D22(100,0,2.5?) inside Shift inside Mixt. An unknown word is different: Mixt(D9(),X()) is
    // named as a whole.
    const Case cases[] = {
        {"D22(100,0,2.5)", "закон D22(100,0,2.5): недопустимые значения параметров 1 (100), 2 (0)"},
        {"BETA_III(2,3,75?)", "закон BETA_III(2,3,75?): недопустимые значения параметров 3 (75)"},
        {"D54(0)", "закон D54(0): недопустимые значения параметров 1 (0)"},
        {"D51(1)", "закон D51(1): недопустимые значения параметров 1 (1)"},
        {"D55(0.5,-1)", "закон D55(0.5,-1): недопустимые значения параметров 2 (-1)"},
        {"DStudent(0)", "закон DStudent(0): недопустимые значения параметров 1 (0)"},
        {"Chi_nc(20,1)", "закон Chi_nc(20,1): недопустимые значения параметров 1 (20)"},
        {"Scale(D9(),1e-9)", "закон Scale(D9(),1e-9): недопустимые значения параметров 1 (1e-09)"},
        {"Shift(D9(),nan)", "закон Shift(D9(),nan): значение параметра не является конечным числом"},
        {"Left(D9(),inf)", "закон Left(D9(),inf): значение параметра не является конечным числом"},
        {"D20(2,-inf?)", "закон D20(2,-inf?): значение параметра не является конечным числом"},
        {"Normal(1e999,1)", "закон Normal(1e999,1): значение параметра не является конечным числом"},
        // A truncation built at NaN would ask the mixture for F(NaN), which
        // throws (found by fuzzing).
        {"Left(Mixt(D9(),D1()),nan)", "закон Left(Mixt(D9(),D1()),nan): значение параметра не является конечным числом"},
        {"Right(D1(),-1)", "закон Right(D1(),-1): недопустимые значения параметров 1 (-1)"},
        {"Mixt(D9(),D1(),nan)", "закон Mixt(D9(),D1(),nan): значение параметра не является конечным числом"},
        {"Mixt(D9(),Shift(D22(100,0,2.5?),1))",
         "закон D22(100,0,2.5?): недопустимые значения параметров 1 (100), 2 (0)"},
        {"Function(x[0]*x[1],D9();D54(0))", "закон D54(0): недопустимые значения параметров 1 (0)"},
        {"D54(abc)", "закон D54(abc): недопустимые значения параметров 1 (0)"},
        {"X(1)", "закон X(1) не распознан"},
        {"Mixt(D9(),X())", "закон Mixt(D9(),X()) не распознан"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text), nullptr);
        // The fault is asked of the text, because a refused text leaves no law that could explain
        // itself. It is compared in full, so any change to the wording, the numbering or the
        // number format shows up here.
        EXPECT_EQ(LawTextFault(c.text), c.fault);
    }
    // The same laws at the edge of what their checks accept are laws, and
    // Student's law past its check, as the model statistics write it.
    for (const char* text : {"D22(99,1e-300,74.9)", "D54(1e-300)", "D51(0.999999)", "DStudent(249.9)",
                             "DStudent(1e6)", "Chi_nc(19.9,1e-300)",
                             "Scale(D9(),2e-8)", "Right(D1(),1e-300)", "Mixt(D9(),D1(),-1e300)"}) {
        SCOPED_TRACE(text);
        const auto law = Parse(text);
        ASSERT_NE(law, nullptr);
        EXPECT_EQ(LawTextFault(text), "");
        // Here the built law is asked, while LawTextFault works from the text; for an accepted law
        // both must be empty. DStudent(1e6) therefore has to be excused in both places.
        EXPECT_EQ(InvalidParametersText(*law), "");
    }
    // The factory behind the reader refuses them too.
    const std::vector<std::string> slots = {"100", "0", "2.5"};
    // The temporary unique_ptr frees the law should the factory return one after all, so that a
    // failing check does not leak.
    EXPECT_EQ(std::unique_ptr<Distribution>(CreateDistributionByCode2("D22", slots, 3, nullptr)), nullptr);
    EXPECT_EQ(std::unique_ptr<Distribution>(CreateDistributionByName("D22", slots, 3, nullptr)), nullptr);
}

TEST(LawText, NestingIsLimited)
{
    // The innermost D9() counts as a level: nested(1) is "D9()" and nested(3) is "Ln(Ln(D9()))".
    // The loop starts at 1 for that reason, and the two calls below hit the limit and one past it
    // exactly.
    auto nested = [](int levels) {
        std::string text = "D9()";
        for (int i = 1; i < levels; ++i)
            text = "Ln(" + text + ")";
        return text;
    };
    const auto deepest = Parse(nested(kMaxLawNesting));
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->GetText(), nested(kMaxLawNesting));
    EXPECT_EQ(Parse(nested(kMaxLawNesting + 1)), nullptr);
    // Far deeper texts end at the limit, not in the stack.
    EXPECT_EQ(Parse(std::string(200000, '(')), nullptr);
    // Here each bracket follows a wrapper's word, as a real nested law would open it, while the
    // text above has bare brackets only. None of the 5000 is closed.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "Shift(";
    EXPECT_EQ(Parse(deep + "D9()"), nullptr);
}

TEST(LawText, FunctionListReadsItsFirst255Characters)
{
    // 51 members "D9();" fill the first 255 characters exactly: the member
    // closed by the 255th counts, the D1() after it does not.
    std::string list;
    // Each "D9();" has 5 characters, and 51 * 5 = 255. One member more or less, or a space in
    // between, would move the limit off the semicolon and the test would no longer hit the
    // boundary.
    for (int i = 0; i < 51; ++i)
        list += "D9();";
    list += "D1()";
    // The kept members have the indexes 0 to 50, so x[49] is in range. x[51] would be the D1(),
    // the 52nd member, which lies past the 255 characters read.
    const auto law = Parse("Function(x[49],"+ list + ")");
    ASSERT_NE(law, nullptr);
    EXPECT_EQ(dynamic_cast<DFunction&>(*law).MemberCount(), 51);
    // A formula reaching past the members kept is refused.
    EXPECT_EQ(Parse("Function(x[51]," + list + ")"), nullptr);
    // Within 255 characters the end of the list closes the last member.
    const auto whole = Parse("Function(x[1],D9();D1())");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(dynamic_cast<DFunction&>(*whole).MemberCount(), 2);
}

TEST(LawText, CopyParametersIfCompatible)
{
    const auto source = Parse("Normal(1?,2?)");
    const auto same = Parse("Normal(5?,6?)");
    const auto shiftFixed = Parse("Normal(5,6?)");
    CopyParametersIfCompatible(*source, *same);
    EXPECT_EQ(same->GetText(), source->GetText());
    // The two laws differ only in whether the shift is estimated, and that is enough to stop the
    // whole copy: the scale stays 6 although it is estimated on both sides. Parameters count from
    // the inside out, so index 0 is the scale and index 1 the shift.
    CopyParametersIfCompatible(*source, *shiftFixed);
    EXPECT_EQ(shiftFixed->GetParameter(1), 5);
    EXPECT_EQ(shiftFixed->GetParameter(0), 6);
    const auto other = Parse("D20(3,4)");
    // Another class with the same number of parameters also keeps its own values.
    CopyParametersIfCompatible(*source, *other);
    EXPECT_EQ(other->GetParameter(0), 3);
}

// Every word of the codes table, with its parameters moved off their
// defaults, reads back from its own text as the same law, except the laws
// whose written code is no reader word.
TEST(LawText, EveryLawClassRoundTrips)
{
    // These codes are written by GetText but not read back. Their laws are still built and written
    // here, and only the comparison is skipped.
    const std::vector<std::string> displayOnly = {"D99", "Empty"};
    std::vector<std::string> texts = LawCodeWords();
    for (const char* wrapped :
         {"Shift(Scale(D9(),3.000000000000000000),2.000000000000000000?)", "Left(D1(),1e-30?)",
          "Right(D9(),0.30000000000000004)", "Reflection(Lg(D1()))", "Mixt(D9(),D12(),0.25)",
          "Mult(Ln(D1()),D4())", "Scale(D9(),1e+300)", "Shift(D9(),123456789012345678901234567890123.5)",
          "LnNormal(1,2)", "Cauchy", "Laplace(1,2)", "Logistic", "Maxwell", "Rayleigh(1,3)", "Seminormal(0,2)",
          "Normal(1,2?)", "Exp(1,2)", "ExpClass(1.5,2,3)", "Right(D9(),1e100)", "Left(D1(),-1e100?)"})
        texts.emplace_back(wrapped);
    int readBack = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto law = Parse(text);
        ASSERT_NE(law, nullptr);
        for (int i = 0; i < law->GetParameterCount(); ++i) {
            // The added 0.0625 moves a default of 0, which scaling alone would leave in place: 0
            // becomes 0.0625, 0.5 becomes 0.6875 and 1 becomes 1.3125. A changed value that the
            // law's check refuses would show up below as a text that gives no law.
            law->SetParameter(i, law->GetParameter(i) * 1.25 + 0.0625);
            // Parameters with an odd index are estimated and the others fixed, so a reader that
            // mixes up neighbouring flags is noticed in any law with two or more parameters.
            law->SetEstimated(i, i % 2);
        }
        const std::string written = law->GetText();
        // Looks at the outermost word only. A display-only code inside a wrapper would pass this
        // filter and then fail to parse, so such a text must not be added to the list.
        const std::string word = written.substr(0, written.find('('));
        if (std::find(displayOnly.begin(), displayOnly.end(), word) != displayOnly.end())
            continue;
        const auto back = Parse(written);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetText(), written);
        // Must hold before the loop below, which uses law's count to index into back.
        ASSERT_EQ(back->GetParameterCount(), law->GetParameterCount());
        for (int i = 0; i < law->GetParameterCount(); ++i) {
            // Exact equality, with no tolerance: the text must carry enough digits to restore the
            // same double, for 0.30000000000000004 as well as for 1e+300.
            EXPECT_EQ(back->GetParameter(i), law->GetParameter(i));
            EXPECT_EQ(back->GetEstimated(i), law->GetEstimated(i));
        }
        for (double x : {-1.5, 0.25, 0.8, 3.0}) {
            const double a = law->Cdf(x), b = back->Cdf(x);
            // NaN is unequal to itself, so two NaN results would fail EXPECT_EQ; here they count
            // as agreement, while NaN on one side only still fails.
            if (!(std::isnan(a) && std::isnan(b))) {
                EXPECT_EQ(a, b) << x;
            }
        }
        ++readBack;
    }
    // Keeps the test from passing with nothing compared, should most texts end in the skip above.
    EXPECT_GT(readBack, 40);
}

// Texts mutated at random never crash the reader, and whatever law they give
// writes a text that reads back to the same text when its word is a reader
// word.
TEST(LawText, MutatedTextsAreReadSafely)
{
    const std::vector<std::string> seeds = {
        "Shift(Scale(D9(),2.000000000000000000?),1.000000000000000000)",
        "Mixt(Ln(D1()),Left(D20(2,3),0.5?),0.3)",
        "Function((x[0]+x[1])/2,Normal(0,1);Mult(D9(),D1());Right(D12(),2))",
        "ExpClass(,,3)",
        "D55(0.5,3?)",
        "Reflection(Lg(Scale(Mixt1(D13(),SMIR,0.2),4)))",
        "LnNormal(1?,2)",
    };
    // The brackets, separators and digits break or bend the grammar, and the letters occur in law
    // words and exponents, so an edit can also give another valid text.
    const std::string alphabet = "(),;?.0123456789-+eExX[]DSfLnM ";
    // The fixed seed makes each run of the same build draw the same texts, so a failure can be
    // repeated.
    std::mt19937 rng(20261216);
    // Gives an index in 0..n-1. For n = 0 it divides by 1 and gives 0, which avoids a remainder by
    // zero when a text has been erased completely.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % (n == 0 ? 1 : n)); };
    int laws = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = seeds[pick(seeds.size())];
        const int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits; ++e) {
            // The range includes text.size(), so the insertions below can also append at the end.
            const std::size_t at = pick(text.size() + 1);
            switch (pick(5)) {
            case 0:
                if (!text.empty())
                    text.erase(pick(text.size()), 1 + pick(3));
                break;
            case 1:
                text.insert(at, 1, alphabet[pick(alphabet.size())]);
                break;
            case 2:
                // At text.size() there is only the terminating null, which must not be
                // overwritten, so this edit is then dropped.
                if (at < text.size())
                    text[at] = alphabet[pick(alphabet.size())];
                break;
            case 3: {
                // Repeats a piece of up to 39 characters of the text itself. On an empty text from
                // is 0, which substr accepts, and the piece is empty. substr returns a copy, so
                // inserting it into its own source is fine.
                const std::size_t from = pick(text.size());
                text.insert(at, text.substr(from, pick(40)));
                break;
            }
            default:
                // Puts a whole seed at a random place, which can nest one law in another or run
                // two texts together.
                text.insert(at, seeds[pick(seeds.size())]);
                break;
            }
        }
        // Null is a good outcome for a broken text; the round then only shows that the reader came
        // back.
        const auto law = Parse(text);
        if (!law)
            continue;
        ++laws;
        const std::string written = law->GetText();
        // The clone must write the same text as its source. This runs before the skip below, so it
        // also covers the laws whose text cannot be read back.
        const auto copy = std::unique_ptr<Distribution>(law->Clone());
        ASSERT_NE(copy, nullptr) << text;
        EXPECT_EQ(copy->GetText(), written) << text;
        // Laws that write a code which is no reader word, here or inside.
        if (written.find("Empty(") != std::string::npos || written.find("D99(") != std::string::npos ||
            written.find("DFunction(") != std::string::npos)
            continue;
        const auto back = Parse(written);
        ASSERT_NE(back, nullptr) << text << " wrote " << written;
        // Compared with what the law wrote, not with the mutated text, which may use aliases,
        // omitted defaults or short numbers: SMIR, for one, writes
        // Scale(D1(),2.000000000000000000).
        EXPECT_EQ(back->GetText(), written) << text;
    }
    // At least 1001 of the 20000 rounds must give a law, or the checks after the parse would
    // hardly be exercised.
    EXPECT_GT(laws, 1000);
}

} // namespace
