/*
 * Checks the text helpers against literal inputs and expected results: number and boolean
 * conversion, printf-style formatting, list and call parsing, file names, bounded copying and the
 * program's own folder. Many of the tests walk a table and stream the input into the failure
 * message, so a broken row names itself. Outputs passed by reference are often filled with stale
 * values first, which shows whether a call overwrites them or leaves them alone. The decimal-point
 * test changes the locale of the whole process, so it has to put the dot back as its last step.
 */
#include "core/TextUtils.h"
#include "core/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(TextUtils, NumbersToText) {
    EXPECT_EQ(ToString(0.1), "0.1");
    EXPECT_EQ(ToString(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(ToString(1e20), "1e+20");
    EXPECT_EQ(ToString(-2.5), "-2.5");
    EXPECT_EQ(ToString(1e100), "1e+100");
    // The minimum is written as a subtraction because 9223372036854775808 does not fit a long long
    // and so cannot be negated as a literal.
    EXPECT_EQ(ToString(static_cast<long long>(-9223372036854775807LL - 1)), "-9223372036854775808");
    EXPECT_EQ(ToString(42), "42");
    EXPECT_EQ(ToString(-7L), "-7");
    // The last argument counts significant digits, not decimals: 3.14159 with 3 gives 3.14, then
    // four blanks fill width 8.
    EXPECT_EQ(ToString(3.14159, 8, 3), "    3.14");
    EXPECT_EQ(ToString(123456.0, 3, 2), "1.2e+05");  // a width too small does not cut
    EXPECT_EQ(ToFixedWidthString(3.5), "       3.5");
    EXPECT_EQ(ToFixedWidthString(0.1), "       0.1");
    // Fifteen significant digits make 17 characters here; the width of 10 only pads shorter text,
    // as with 3.5 above.
    EXPECT_EQ(ToFixedWidthString(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(ToString(std::string("Выборка")), "Выборка");
}

TEST(TextUtils, BooleansAsText) {
    EXPECT_EQ(BoolToString(true), "true");
    EXPECT_EQ(BoolToString(false), "false");
    EXPECT_TRUE(StringToBool("true"));
    // The match is exact: another case, a blank on either side or "1" all read as false.
    for (const char* text : {"True", "1", "true ", " true", "", "TRUE", "false"})
        EXPECT_FALSE(StringToBool(text)) << '"' << text << '"';
}

TEST(TextUtils, ToIntBehavesAsA32BitRuntime) {
    struct Case {
        const char* text;
        int expected;
    };
    // Reading stops at the first character that cannot continue a decimal integer: "3.9" gives 3,
    // and "0x1A" gives 0 because it ends at the x. Text without digits also gives 0, so a caller
    // cannot tell it from a real zero.
    const Case cases[] = {
        {"42", 42},          {"  -12abc", -12},     {"\t+7", 7},
        {"", 0},             {"abc", 0},            {"0x1A", 0},
        {"3.9", 3},          {"2147483647", 2147483647},
        {"2147483648", 2147483647},                 // clamps like a 32-bit long
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -2147483647 - 1},
        {"99999999999999999999", 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToInt(std::string(c.text)), c.expected) << c.text;
        EXPECT_EQ(ToInt(c.text), c.expected) << c.text;
    }
}

TEST(TextUtils, ToDoubleReadsTheLongestPrefix) {
    struct Case {
        const char* text;
        double expected;
    };
    // A comma ends the number, so "1,5" reads as 1, while a complete exponent is taken in:
    // "1.5e3xyz" gives 1500.
    const Case cases[] = {
        {"1.5e3xyz", 1500.0}, {" -2.5", -2.5}, {"", 0.0}, {"abc", 0.0},
        {"1,5", 1.0},         {".25", 0.25},   {"1e100", 1e100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToDouble(std::string(c.text)), c.expected) << c.text;
        EXPECT_EQ(ToDouble(c.text), c.expected) << c.text;
    }
}

TEST(TextUtils, FormatDouble) {
    struct Case {
        const char* conversion;
        double value;
        const char* expected;
    };
    // The conversion comes without a type letter and "lf" is added to it, so "%7.4" acts as
    // "%7.4lf". Exact ties round to the even digit: 2.25 with one decimal gives 2.2, and 2.5 with
    // none gives 2.
    const Case cases[] = {
        {"%6.4", 3.14159, "3.1416"},  // six characters fill width 6: no blank (C printf)
        {"%7.4", 3.14159, " 3.1416"},
        {"%.18", 0.5, "0.500000000000000000"},
        {"%10.2", 1234.5678, "   1234.57"},
        {"%-8.1", 2.25, "2.2     "},
        {"%.0", 2.5, "2"},
        {"%.3e", 1234.5, "1.234e+03lf"},  // own type letter: "lf" stays as literal text
        {"%s", 1.0, "1.000000"},          // not a real conversion: plain "%lf"
        {"%n", 1.0, "1.000000"},
        {"%d", 1.0, "1.000000"},
        {"%5.1%", 1.0, "1.000000"},
        {"%99999", 1.0, "1.000000"},      // absurd width
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDouble(c.conversion, c.value), c.expected) << c.conversion;
}

TEST(TextUtils, FormatDoubleNeverCutsTheInfiniteBounds) {
    // python3: '%.18f' % 1e100, which reads back as 1e100.
    const std::string big = FormatDouble("%.18", 1e100);
    // 101 integer digits, the dot and 18 decimals make 120 characters, so a buffer sized for
    // everyday numbers would not hold them.
    EXPECT_EQ(big,
              "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813"
              "469985856815104.000000000000000000");
    EXPECT_EQ(ToDouble(big), 1e100);
    EXPECT_EQ(ToDouble(FormatDouble("%.18", -1e100)), -1e100);
    EXPECT_EQ(ToDouble(FormatDouble("%.18", 5e100)), 5e100);
}

// The sentinels are shown as what they are, other values by the format.
TEST(TextUtils, FormatValueNamesTheSentinels) {
    // Magnitudes from 1e100 up become infinity labels, while 9.99e99, just below, still goes
    // through the format. A false computed flag hides even an ordinary value such as 0.5, and NaN
    // gets the same label. Formats here carry their own type letter, and no "lf" is left in the
    // text.
    const struct {
        const char* format;
        double value;
        bool computed;
        const char* text;
    } cases[] = {
        {"%.8f", 1e100, true, "+infty"},       {"%.8f", 2e100, true, "+infty"},
        {"%-8.16g", -1e100, true, "-infty"},   {"%.3f", 0.5, false, "не вычислена"},
        {"%.3f", std::nan(""), true, "не вычислена"}, {"%.3f", 0.12345, true, "0.123"},
        {"%-8.16g", 0, true, "0       "},     {"%10.15g", 9.99e99, true, "  9.99e+99"},
        {"%s", 1.5, true, "1.500000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatValue(c.format, c.value, c.computed), c.text) << c.format << c.value;
}

TEST(TextUtils, ParseDoubleList) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<double> values;
    };
    // One character after each number is taken as its separator, whatever it is: in "1--2" the
    // first minus separates and the second is the sign, giving 1 and -2. In "1,,2" the second
    // comma stands where a number must begin, so the call fails but keeps the 1 already read. An
    // overflowing number is refused, not stored as infinity.
    const Case cases[] = {
        {"1 2 3", true, {1, 2, 3}},
        {"1,2;3", true, {1, 2, 3}},
        {"", true, {}},
        {"1,,2", false, {1}},
        {"1-2", true, {1, 2}},   // the sign after a number is its separator
        {"1--2", true, {1, -2}},
        {"abc", false, {}},
        {"1e999", false, {}},
        {"2 1e999", false, {2}},
        {"  0.5 -1.5e2 ", true, {0.5, -150}},
        {"1 ", true, {1}},
        {"1  2", true, {1, 2}},  // the reader itself skips the second blank
    };
    for (const Case& c : cases) {
        // The stale 99 must vanish in every row, failures included: the list is replaced, not
        // appended to.
        std::vector<double> values = {99.0};
        EXPECT_EQ(ParseDoubleList(c.text, values), c.ok) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
}

TEST(TextUtils, SplitCall) {
    struct Case {
        const char* text;
        size_t slots;
        bool ok;
        const char* name;
        int count;
        std::vector<std::string> args;
    };
    // Only commas outside nested parentheses split, so Scale(D9(),2) stays one argument. Blanks
    // are kept. An empty argument counts when another follows it, but not at the end: "f(,a)"
    // gives 2 and "f(a,)" gives 1.
    const Case cases[] = {
        {"Shift(Scale(D9(),2),3)", 3, true, "Shift", 2, {"Scale(D9(),2)", "3", ""}},
        {"D9()", 3, true, "D9", 0, {"", "", ""}},
        {"Normal", 3, true, "Normal", 0, {"", "", ""}},
        {"f(a,)", 3, true, "f", 1, {"a", "", ""}},
        {"f(,a)", 3, true, "f", 2, {"", "a", ""}},
        {"f(a, b)", 3, true, "f", 2, {"a", " b", ""}},
        {"(x)", 3, true, "", 1, {"x", "", ""}},
        {"f(a,b", 3, true, "f", 2, {"a", "b", ""}},       // no closing parenthesis
        {"f(a)(b)", 3, true, "f", 1, {"a)(b", "", ""}},   // up to the last ")"
        {"f(1,2,3)", 3, true, "f", 3, {"1", "2", "3"}},
        {"f(a)", 0, false, "f", 0, {}},                     // no slot at all
    };
    for (const Case& c : cases) {
        std::string name = "old";
        // Unused slots must come back empty, not as "junk"; with no slots at all, the name and a
        // count of 0 are still written.
        std::vector<std::string> slots(c.slots, "junk");
        int count = -1;
        EXPECT_EQ(SplitCall(c.text, name, slots, count), c.ok) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
        EXPECT_EQ(slots, c.args) << c.text;
    }
}

TEST(TextUtils, SplitCallRefusesMoreArgumentsThanSlots) {
    std::string name;
    int count = 0;
    std::vector<std::string> sixteen(16);
    EXPECT_TRUE(SplitCall("T1(1,2,3,4)", name, sixteen, count));
    EXPECT_EQ(count, 4);
    std::vector<std::string> three(3);
    // The fourth argument has no slot: the call fails and the count stays at the 3 that fitted.
    EXPECT_FALSE(SplitCall("T1(1,2,3,4)", name, three, count));
    EXPECT_EQ(count, 3);

    // Empty text is refused before any output is touched, unlike the overfull call above.
    name = "kept";
    count = 7;
    EXPECT_FALSE(SplitCall("", name, three, count));
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(count, 7);
}

TEST(TextUtils, FileNames) {
    struct Case {
        const char* name;
        const char* changed;   // with ".obs"
        const char* directory;
    };
    // Both slashes separate folders and the last one of either kind wins: "a.b/c\\d.e.f" splits
    // after the backslash, and only ".f" is replaced. The directory keeps its trailing separator,
    // but a bare name gives "." without one.
    const Case cases[] = {
        {"data\\sample.dat", "data\\sample.obs", "data\\"},
        {"sample", "sample.obs", "."},
        {"name.dat", "name.obs", "."},
        {"old.dir\\name", "old.dir\\name.obs", "old.dir\\"},  // a '.' of a folder does not count
        {"old.dir/name", "old.dir/name.obs", "old.dir/"},
        {"a.b/c\\d.e.f", "a.b/c\\d.e.obs", "a.b/c\\"},
        {"/tmp/x.y/", "/tmp/x.y/.obs", "/tmp/x.y/"},
        {"Выборки\\проба.dat", "Выборки\\проба.obs", "Выборки\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChangeExtension(c.name, ".obs"), c.changed) << c.name;
        EXPECT_EQ(ExtractDirectory(c.name), c.directory) << c.name;
    }
}

TEST(TextUtils, CopyStringN) {
    char buf[8];
    // The X filling shows exactly which bytes a call wrote. The buffer is then compared by length,
    // since it may hold no terminator.
    auto fresh = [&] { std::memset(buf, 'X', sizeof buf); };
    fresh();
    EXPECT_EQ(CopyStringN(buf, 8, "abc", 2), 0);
    EXPECT_EQ(std::string(buf, 8), "abXXXXXX");
    fresh();
    CopyStringN(buf, 8, "abc", -1);  // the source's length: no terminator
    EXPECT_EQ(std::string(buf, 8), "abcXXXXX");
    fresh();
    // A count beyond the source pads with zeros up to that count: three letters, two zeros, three
    // bytes untouched.
    CopyStringN(buf, 8, "abc", 5);
    EXPECT_EQ(std::string(buf, 8), std::string("abc\0\0XXX", 8));
    fresh();
    CopyStringN(buf, 2, "abcdef", 6);  // never past the capacity
    EXPECT_EQ(std::string(buf, 8), "abXXXXXX");
}

TEST(TextUtils, DecimalPointIsAlwaysADot) {
    const char* commaLocales[] = {"ru_RU.UTF-8", "ru_RU.CP1251", "de_DE.UTF-8", "fr_FR.UTF-8"};
    const char* found = nullptr;
    // setlocale returns null for a locale that is not installed; the first success also leaves
    // that locale active for the checks below.
    for (const char* l : commaLocales)
        if (std::setlocale(LC_NUMERIC, l)) {
            found = l;
            break;
        }
    if (!found) {
        // None installed: compile one into the test's own directory.
        const std::string dir = varko::test::WorkDir() + "/locales";
        std::filesystem::create_directories(dir);
        const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
            // The C library searches this folder for locales, so it must be set before the next
            // setlocale call.
            setenv("LOCPATH", dir.c_str(), 1);
            if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) found = "de_DE.UTF-8";
        }
    }
    if (!found) GTEST_SKIP() << "no locale with a decimal comma is available";
    // Without a real decimal comma in force, the checks below would pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(ToString(0.5), "0.5");
    EXPECT_EQ(ToDouble("0.5"), 0.5);
    EXPECT_EQ(FormatDouble("%.1", 0.5), "0.5");
    std::vector<double> values;
    EXPECT_TRUE(ParseDoubleList("0.5 1.5", values));
    EXPECT_EQ(values, (std::vector<double>{0.5, 1.5}));
    SetDecimalPoint();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST(TextUtils, ExactRealTextIsShortestInTheLayoutOfG) {
    struct Case {
        double value;
        const char* text;
    };
    // The digits are the fewest that read back as the same double. 0.1 + 0.2 needs 17, being a
    // different double from 0.3. Near 1234567890123456.7 doubles lie 0.25 apart, so the stored
    // value is .75, shown as .8, which still reads back to it.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e100, "1e+100"},
        {-1e100, "-1e+100"},
        {2.0, "2"},
        {-35.0, "-35"},
        {1e20, "1e+20"},
        {0.0, "0"},
        {-0.0, "-0"},
        {5e-324, "5e-324"},
        {2.2250738585072009e-308, "2.225073858507201e-308"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        // Integers and other values with a small exponent stay plain, as %g
        // prints them; the exponent form starts at 1e16 and below 1e-4.
        {10.0, "10"},
        {100.0, "100"},
        {-1500.0, "-1500"},
        {123456.789, "123456.789"},
        {1e15, "1000000000000000"},
        {9007199254740992.0, "9007199254740992"},
        {1234567890123456.7, "1234567890123456.8"},
        {1e16, "1e+16"},
        {1e22, "1e+22"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1e-5, "1e-05"},
        {-2.5e-7, "-2.5e-07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToExactString(c.value), c.text) << c.text;
    }
    // The width-10 records use %.15g's notation: 1e15 switches to exponent form.
    EXPECT_EQ(ToExactString(1e15, 15), "1e+15");
    // The second argument moves the switch to exponent form: this value has exponent 14, below 15,
    // and stays plain, while 1e15 reaches the limit.
    EXPECT_EQ(ToExactString(123456789012345.0, 15), "123456789012345");
    EXPECT_EQ(ToExactString(7.0, 15), "7");
}

TEST(TextUtils, ExeFolderHoldsThisProgram) {
    const std::string folder = GetExeFolder();
    // Must stop the test here, because back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The folder ends in a slash, so a file name can be appended directly. The name must match the
    // test executable; renaming that target breaks this check.
    EXPECT_TRUE(std::filesystem::exists(platform::ToOsPath(folder + "core_tests")));
}

}  // namespace
