// The law base class: code name, text form, parameter bookkeeping, saved
// parameters, fixed name tables and the neutral defaults.

#include "distributions/D0Uniform.h"
#include "distributions/D9Normal.h"
#include "distributions/Distribution.h"
#include "tests/distributions/TestLaws.h"
#include "tests/support/TestSupport.h"

#include "core/Log.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

using lawtest::ParameterLaw;

namespace {

// A law that implements nothing: every answer is the base default.
class BareLaw : public Distribution {};

// Reads the whole log afresh at each call, so messages written earlier in the run are still in the
// result. A check that a message is absent therefore has to come before the step that writes it.
std::string LogText() { return varko::test::ReadFileBytes("main.log"); }

// Parses the text with std::from_chars, which ignores the locale, and demands that the number use
// up the whole text. A leftover mark such as "?" would stop the parse early and fail the second
// check. If nothing can be parsed, the failure is recorded and 0 is returned, because the EXPECT
// checks do not end the test.
double ReadBack(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, std::errc()) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    return value;
}

} // namespace

TEST(DistributionBase, DefaultsOfALawThatImplementsNothing)
{
    BareLaw law;
    EXPECT_STREQ(law.GetCode(), "Empty");
    // A law that does not implement cloning answers with a null pointer, so code holding a plain
    // Distribution has to test the result before using it.
    EXPECT_EQ(law.Clone(), nullptr);
    EXPECT_EQ(law.GetName(1), "");
    EXPECT_EQ(law.GetDescription(0), "");
    EXPECT_EQ(law.GetType(), 0);
    EXPECT_EQ(law.GetParameterCount(), 0);
    EXPECT_EQ(law.GetParameter(0), 0);
    EXPECT_EQ(law.ParameterValid(0), 0);
    // With a count of zero there is no parameter that could fail, so the law as a whole is valid
    // even though the question about index 0 just above answers 0.
    EXPECT_EQ(law.AreParametersValid(), 1);
    EXPECT_EQ(law.GetDomainKind(), 0);
    // An unlimited side is marked by the finite number 1e100 and not by an IEEE infinity, which is
    // why an exact comparison works here.
    EXPECT_EQ(law.GetLowerBound(), -1e100);
    EXPECT_EQ(law.GetUpperBound(), 1e100);
    EXPECT_EQ(law.SupportLower(), -1e100);
    EXPECT_EQ(law.GetParameterLowerBound(3), -1e100);
    EXPECT_EQ(law.GetParameterUpperBound(3), 1e100);
    EXPECT_EQ(law.Cdf(1), 0);
    EXPECT_EQ(law.Density(1), 0);
    EXPECT_EQ(law.CdfDerivative(0, 1), 0);
    EXPECT_EQ(law.DensitySecondDerivative(0, 0, 1), 0);
    EXPECT_EQ(law.HasOptimalGrouping(3, 0), 0);
    EXPECT_EQ(law.OptimalGroupingPoint(0, 3, 0), 0);
    EXPECT_EQ(law.GetText(), "Empty()");
    EXPECT_EQ(law.GetLogConfig(), nullptr);
}

TEST(DistributionBase, CodeKeepsAtMostFifteenBytes)
{
    BareLaw law;
    // Twenty letters go in and the first fifteen stay, A to O; the rest is dropped without an
    // error.
    law.SetCode("ABCDEFGHIJKLMNOPQRST");
    EXPECT_STREQ(law.GetCode(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(std::strlen(law.GetCode()), 15u);
    law.SetCode("Нормальное_закон"); // 16 Cyrillic letters, one byte each
    EXPECT_EQ(std::strlen(law.GetCode()), 15u);
    // The explicit length 5 carries the zero byte and the two letters after it into the view. Read
    // back as a C string, the code ends at that zero.
    law.SetCode(std::string("ab\0cd", 5));
    EXPECT_STREQ(law.GetCode(), "ab");
    law.SetCode("");
    EXPECT_EQ(law.GetText(), "()");
    // A non-empty code is set first so that the empty view below has something to clear; the code
    // was already empty after the previous step.
    law.SetCode("D9");
    law.SetCode(std::string_view()); // no text at all, not even a pointer
    EXPECT_STREQ(law.GetCode(), "");
}

TEST(DistributionBase, LawWithoutParametersWritesEmptyBrackets)
{
    D0 law;
    EXPECT_EQ(law.GetText(), "D0()");
    EXPECT_EQ(law.AreParametersValid(), 1);
    EXPECT_EQ(law.EstimatedParameterCount(), 0);
}

TEST(DistributionBase, TextFormWritesEighteenDecimalsAndMarksEstimated)
{
    ParameterLaw law(2);
    law.SetCode("D55");
    law.values = {0.5, 3};
    law.flags = {0, 1};
    EXPECT_EQ(law.GetText(), "D55(0.500000000000000000,3.000000000000000000?)");

    // Any non-zero flag counts as estimated; only 1 has a name.
    law.flags = {2, 1};
    // Flag 2 gets the same mark as flag 1 in the text and is counted as estimated too, but it has
    // no entry in the table of state names, so its name is "?".
    EXPECT_EQ(law.GetText(), "D55(0.500000000000000000?,3.000000000000000000?)");
    EXPECT_EQ(law.EstimatedParameterCount(), 2);
    EXPECT_EQ(ParameterStateName(law, 0), "?");
    EXPECT_EQ(ParameterStateName(law, 1), "оценивается");
}

TEST(DistributionBase, TextFormReadsBackValuesTheFixedFormCannotHold)
{
    // 1e-20 has no digit among 18 decimals; 1e100 and -1e40 have long
    // integer parts. Each must read back as itself.
    const double values[] = {1e-20, 1e100, -1e40, 123456.789, -0.0};
    for (double v : values) {
        ParameterLaw law(1);
        law.values = {v};
        const std::string text = law.GetText();
        // The text has to open with the code P and a bracket and end with a bracket before the
        // number is cut out. For "P(1e-20)", 8 characters long, substr(2, 5) leaves "1e-20".
        ASSERT_EQ(text.substr(0, 2), "P(");
        ASSERT_EQ(text.back(), ')');
        EXPECT_EQ(ReadBack(text.substr(2, text.size() - 3)), v) << text;
    }
    ParameterLaw law(1);
    law.values = {123456.789};
    // The digits after 123456.789 belong to the nearest double, written out to eighteen decimals.
    // They are part of the expected text.
    EXPECT_EQ(law.GetText(), "P(123456.789000000004307367)");
    law.values = {1e-20};
    EXPECT_EQ(law.GetText(), "P(1e-20)");
}

TEST(DistributionBase, AreParametersValidStopsAtFirstFailure)
{
    ParameterLaw law(4);
    EXPECT_EQ(law.AreParametersValid(), 1);
    // The call above has already recorded its questions, so the list is emptied to leave just
    // those of the next call.
    law.validityAsked.clear();
    law.valid = {1, 0, 1, 0};
    EXPECT_EQ(law.AreParametersValid(), 0);
    // Index 1 is the first invalid parameter, so the questions end there and indices 2 and 3 are
    // not asked. The valid parameter 2 can still be queried on its own.
    EXPECT_EQ(law.validityAsked, (std::vector<int>{0, 1}));
    EXPECT_EQ(law.IsParameterValid(2), 1);
}

TEST(DistributionBase, SaveAndRestoreParameters)
{
    ParameterLaw law(3);
    law.values = {1, 2, 3};
    law.flags = {1, 0, 1};
    law.SaveParameters();
    // Values and flags are both overwritten, so the checks below pass only if the restore brings
    // back both.
    law.values = {7, 8, 9};
    law.flags = {0, 0, 0};
    law.RestoreParameters();
    EXPECT_EQ(law.values, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(law.flags, (std::vector<int>{1, 0, 1}));

    // The saved values serve any number of restores.
    law.values = {0, 0, 0};
    law.RestoreParameters();
    EXPECT_EQ(law.values, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(law.flags, (std::vector<int>{1, 0, 1}));
}

TEST(DistributionBase, RestoreAfterTheParameterCountChanged)
{
    ParameterLaw law(2);
    law.values = {1, 2};
    law.SaveParameters();
    // Grown: the new parameter is not touched by a restore of the old save.
    law.values = {5, 6, 7};
    law.flags = {0, 0, 0};
    law.RestoreParameters();
    // The save held two parameters and the law now has three: 1 and 2 come back, while 7 stays as
    // it was set.
    EXPECT_EQ(law.values, (std::vector<double>{1, 2, 7}));
    // A later save covers the grown law.
    law.SaveParameters();
    law.values = {0, 0, 0};
    law.RestoreParameters();
    EXPECT_EQ(law.values, (std::vector<double>{1, 2, 7}));
    // Shrunk: nothing beyond what the law has now.
    law.values = {9};
    law.flags = {0};
    law.RestoreParameters();
    // Three values are saved but the law now has one, so the restore writes the first and leaves
    // the vector at its new length.
    EXPECT_EQ(law.values, (std::vector<double>{1}));
}

TEST(DistributionBase, RestoreWithoutSaveLogsAndChangesNothing)
{
    const std::string message = "Параметры не сохранены";
    ParameterLaw law(2);
    law.values = {4, 5};

    law.RestoreParameters(); // no log threshold: nothing written
    EXPECT_EQ(LogText().find(message), std::string::npos);

    LogConfig quiet;
    // Threshold 4 holds the message back and threshold 3 lets it through, so the pair of
    // configurations pins down the level at which it is written.
    quiet.SetLevel(4);
    law.SetLogConfig(&quiet);
    law.RestoreParameters();
    EXPECT_EQ(LogText().find(message), std::string::npos);

    LogConfig loud;
    loud.SetLevel(3);
    law.SetLogConfig(&loud);
    // The law hands back the very address it was given, so the configuration has to live as long
    // as the law uses it.
    EXPECT_EQ(law.GetLogConfig(), &loud);
    law.RestoreParameters();
    EXPECT_NE(LogText().find(message + "\n"), std::string::npos);
    EXPECT_EQ(law.values, (std::vector<double>{4, 5}));
}

TEST(DistributionBase, CloneCarriesTheClassCodeAndAFreshState)
{
    D9 law;
    law.SetCode("МойНормальный");
    LogConfig config;
    law.SetLogConfig(&config);
    // Clone returns a bare pointer that the caller owns. The copy starts with the code of its
    // class, no log configuration and a generator of its own, so drawing from one law does not
    // advance the other.
    std::unique_ptr<Distribution> copy(law.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<D9*>(copy.get()), nullptr);
    EXPECT_STREQ(copy->GetCode(), "D9");
    EXPECT_EQ(copy->GetLogConfig(), nullptr);
    EXPECT_NE(&copy->GetRNG(), &law.GetRNG());
}

TEST(DistributionBase, NameTables)
{
    struct Case {
        int kind;
        const char* text;
    };
    // The named kinds are single bits, several of which share a text. A combination such as 3,
    // which is 1 and 2 together, matches no entry and yields "?", as do 0 and unknown values.
    const Case kinds[] = {{1, "сдвига"}, {64, "сдвига"}, {128, "сдвига"}, {2, "масштаба"},
                          {256, "масштаба"}, {4, "усечения слева"}, {8, "усечения справа"},
                          {16, "смеси"}, {32, "формы"}, {0, "?"}, {3, "?"}, {512, "?"}, {-1, "?"}};
    for (const Case& c : kinds)
        EXPECT_EQ(ParameterKindText(c.kind), c.text) << c.kind;

    EXPECT_EQ(ParameterStateText(0), "фиксирован");
    EXPECT_EQ(ParameterStateText(1), "оценивается");
    EXPECT_EQ(ParameterStateText(-1), "?");
    EXPECT_EQ(LawTypeText(0), "Непрерывное");
    EXPECT_EQ(LawTypeText(1), "Дискретное");
    EXPECT_EQ(LawTypeText(2), "?");
    EXPECT_EQ(DomainKindText(0), "Множество вещественных чисел (R)");
    EXPECT_EQ(DomainKindText(1), "Множество полжительных вещ. чисел (R+)");
    EXPECT_EQ(DomainKindText(2), "Множество отрицательных вещ. чисел (R-)");
    EXPECT_EQ(DomainKindText(3), "Интервал вещ. чисел (a,b)");
    EXPECT_EQ(DomainKindText(4), "?");

    D0 uniform;
    EXPECT_EQ(LawTypeName(uniform), "Непрерывное");
    EXPECT_EQ(DomainName(uniform), "Интервал вещ. чисел (a,b)");
    // The uniform law has no parameters, so index 0 lies outside its range and the name falls back
    // to "?".
    EXPECT_EQ(ParameterKindName(uniform, 0), "?");
}
