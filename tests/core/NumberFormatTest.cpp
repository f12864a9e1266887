/*
 * Checks number-to-text and text-to-number conversion against literal results. The formatting
 * tests cover the general, fixed and grouped forms, where a value is first cut to a number of
 * significant digits and then laid out. The parsing tests cover accepted spellings and inputs that
 * must throw ConversionError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/NumberFormat.h"

namespace {

struct TextCase {
    double value;
    const char* text;
};

// General form, 15 digits. The first three are the windows' own examples;
// the rest from /usr/bin/python3 '%.15G' % x with the exponent's "+" and
// leading zeros dropped.
TEST(NumberFormat, GeneralWithFifteenDigits) {
    const TextCase cases[] = {
        {0.01, "0.01"}, {1e-11, "1E-11"}, {-35, "-35"},
        {0.1, "0.1"}, {1e20, "1E20"}, {1.2345678901234568e17, "1.23456789012346E17"},
        {0.0001, "0.0001"}, {0.00001, "1E-5"}, {1.0 / 3, "0.333333333333333"},
        {2.5e-300, "2.5E-300"}, {100, "100"}, {0, "0"}, {-0.0, "0"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

TEST(NumberFormat, GeneralWithSixDigitsAndAComma) {
    EXPECT_EQ(FormatGeneral(1.0 / 3, 6), "0.333333");
    EXPECT_EQ(FormatGeneral(1234567.0, 6), "1.23457E6");
    EXPECT_EQ(FormatGeneral(2.5, 6, ','), "2,5");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity()), "-INF");
}

// Fixed with precision 10: /usr/bin/python3 f"{float(f'{x:.10g}'):.{d}f}".
TEST(NumberFormat, FixedRoundsToPrecisionFirst) {
    EXPECT_EQ(FormatFixed(3.14159, 2), "3.14");
    // Ten significant digits survive, 0.1234567890, and the remaining decimals are filled with
    // zeros.
    EXPECT_EQ(FormatFixed(0.123456789012345, 12), "0.123456789000");
    EXPECT_EQ(FormatFixed(-12.5, 3, 10, ','), "-12,500");
    EXPECT_EQ(FormatFixed(0, 2), "0.00");
    EXPECT_EQ(FormatFixed(999.996, 2), "1000.00");
    // More than ten digits before the point: the general form.
    EXPECT_EQ(FormatFixed(123456789012.0, 2), "1.23456789E11");
}

// Number form, precision 7 and 3 digits: /usr/bin/python3
// f"{float(f'{x:.7g}'):,.3f}".
TEST(NumberFormat, NumberGroupsThousands) {
    // Seven significant digits leave 1234568, so the .891 is rounded away before the three
    // decimals are written.
    EXPECT_EQ(FormatNumber(1234567.891, 3, 7), "1,234,568.000");
    EXPECT_EQ(FormatNumber(-0.5, 3, 7), "-0.500");
    // Rounding to seven digits carries to 1000, so the separator must be placed after rounding.
    EXPECT_EQ(FormatNumber(999.9996, 3, 7), "1,000.000");
    EXPECT_EQ(FormatNumber(1234.5, 1, 7, ',', ' '), "1 234,5");
    EXPECT_EQ(FormatNumber(12.25, 2, 7), "12.25");
}

TEST(NumberFormat, StrictRealReading) {
    EXPECT_EQ(ParseReal(" 1.5 "), 1.5);
    EXPECT_EQ(ParseReal("-2e-3"), -0.002);
    EXPECT_EQ(ParseReal("+.5"), 0.5);
    EXPECT_EQ(ParseReal("3,25", ','), 3.25);
    // Underflow is accepted as 0, while overflow such as 1e400 in the list below is refused.
    EXPECT_EQ(ParseReal("1e-400"), 0.0);
    for (const char* bad : {"", " ", "abc", "1.5x", "1,5", "1e", "inf", "nan", "0x10", "1e400", "-", "1..2", "e5"})
        EXPECT_THROW(ParseReal(bad), ConversionError) << bad;
    EXPECT_THROW(ParseReal("1.5", ','), ConversionError);
}

TEST(NumberFormat, StrictIntegerReading) {
    EXPECT_EQ(ParseInteger(" 42"), 42);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int literal.
    EXPECT_EQ(ParseInteger("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ParseInteger("+2147483647"), 2147483647);
    for (const char* bad : {"", "2147483648", "-2147483649", "1.0", "12a", "0x1F", "99999999999999999999"})
        EXPECT_THROW(ParseInteger(bad), ConversionError) << bad;
    try {
        ParseInteger("abc");
        FAIL();
    } catch (const ConversionError& e) {
        // The message must quote the rejected text; its other wording is left open.
        EXPECT_NE(std::string(e.what()).find("abc"), std::string::npos);
    }
}

}  // namespace
