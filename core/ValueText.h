#pragma once
// Reals as the windows, reports and log show them: the program's sentinels
// in words, never as numbers.

#include <string>

// The texts of the program's sentinels: reals at or beyond +-1e100 stand
// for an open end (+-infinity), and some places keep a value that was not
// computed. "∞" and the minus sign have no place in code page 1251; the
// open ends are written as the observation texts write them.
inline constexpr char kPlusInfinityText[] = "+infty";
inline constexpr char kMinusInfinityText[] = "-infty";
inline constexpr char kNotComputedText[] = "не вычислена";

// A real as a window, report or log line shows it: "не вычислена" when
// computed is false or the value is not a number, "+infty" and "-infty"
// for the open ends, otherwise printf `format`, one conversion of a double
// ("%.8f", "%-8.16g"); a format that is not one gives "%f". Never a
// hundred-digit number.
std::string FormatValue(const char* format, double value, bool computed = true);
