#pragma once
// Number texts of the windows: the general, fixed and thousands-grouped
// forms and the strict reading that fails with a conversion error. The
// decimal separator is always an argument, so that no thread depends on a
// process-wide setting (the graph window writes with ",").

#include <stdexcept>
#include <string>

// A text that is not a number where one is required.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shortest general text with at most `precision` significant digits:
// plain notation for decimal exponents -4 .. precision-1, otherwise a
// mantissa, "E", a minus sign for negative exponents and the exponent
// without leading zeros: 0.01 -> "0.01", 1e-11 -> "1E-11", -35 -> "-35",
// 1e20 -> "1E20". Not-a-number and infinities give "NAN", "INF", "-INF".
std::string FormatGeneral(double value, int precision = 15, char separator = '.');

// Fixed notation with `digits` decimals after rounding to `precision`
// significant digits (later decimals come out as zeros); a value with more
// than `precision` digits before the point comes out in the general form.
std::string FormatFixed(double value, int digits, int precision = 10, char separator = '.');

// As FormatFixed, with the integer digits in groups of three divided by
// `thousands`: 1234567.891 -> "1,234,567.891".
std::string FormatNumber(double value, int digits, int precision, char separator = '.',
                         char thousands = ',');

// Strict readings: blanks around the text are allowed, nothing else. A real
// is an optional sign, digits with at most one `separator`, and an optional
// exponent; an integer is an optional sign and decimal digits within 32 bits.
// Throw ConversionError otherwise, and for a real beyond the double range.
double ParseReal(const std::string& text, char separator = '.');
int ParseInteger(const std::string& text);
