/*
 * Turns doubles into texts and texts into numbers, with the decimal separator of a real passed in
 * on each call. FormatFixed and FormatNumber both go through Fixed, which gets rounded digits from
 * Digits and places them by power of ten; it hands over to FormatGeneral when the integer part has
 * more digits than the precision allows. The readers trim blanks, check the characters themselves
 * and refuse a text through Fail, which quotes it untrimmed.
 */
#include "core/NumberFormat.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string NonFinite(double value) {
    // Tested first, because a NaN compares false with 0 and would come out as "INF".
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

void ReplacePoint(std::string& text, char separator) {
    if (separator == '.') return;
    for (char& c : text)
        if (c == '.') c = separator;
}

// Significant digits of |value| rounded to `count` of them, and the decimal
// exponent of the first one (value = 0.d1d2... * 10^(exponent+1)).
void Digits(double value, int count, std::string& digits, int& exponent) {
    char buffer[64];
    // The e form has one digit before the point, hence count - 1 decimals. 9.996 with count 3
    // prints as 1.00e+01, which gives the digits "100" and exponent 1.
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, std::fabs(value));
    digits.clear();
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}

std::string Fixed(double value, int digits, int precision, char separator, char thousands) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (precision < 1) precision = 1;
    if (precision > 18) precision = 18;
    if (digits < 0) digits = 0;
    if (digits > 18) digits = 18;
    std::string all;
    int exponent = 0;
    if (value != 0) Digits(value, precision, all, exponent);
    // exponent + 1 is the number of integer digits. 12345678901 at precision 10 has 11 of them and
    // comes out as "1.23456789E10", without thousands groups.
    if (value != 0 && exponent + 1 > precision) return FormatGeneral(value, precision, separator);
    // Round once to what both limits keep.
    int keep = value == 0 ? 0 : std::min(precision, exponent + 1 + digits);
    bool zero = true;
    if (keep > 0) {
        // Rounds the original value again, not the digits of the first pass, so no error of double
        // rounding arises. A carry may raise the exponent: 9.996 with two decimals keeps 3 digits,
        // gets "100" with exponent 1 and prints as "10.00".
        Digits(value, keep, all, exponent);
        zero = all.find_first_not_of('0') == std::string::npos;
    } else {
        all.clear();
    }
    // Powers outside the kept digits read as 0. 0.05 has exponent -2, so 10^0 and 10^-1 give 0 and
    // 10^-2 gives the 5.
    auto digitAt = [&](int power) {  // the digit of 10^power
        int index = exponent - power;
        return index >= 0 && index < static_cast<int>(all.size()) && keep > 0 ? all[index] : '0';
    };
    std::string integer;
    for (int power = std::max(exponent, 0); power >= 0; --power) integer += digitAt(power);
    if (keep <= 0) integer = "0";
    if (thousands) {
        std::string grouped;
        int count = static_cast<int>(integer.size());
        for (int i = 0; i < count; ++i) {
            // A separator goes where a multiple of three digits is left: 1234567 gets one before
            // the 2 and one before the 5.
            if (i > 0 && (count - i) % 3 == 0) grouped += thousands;
            grouped += integer[i];
        }
        integer = grouped;
    }
    // A value whose kept digits are all zero loses its minus: -0.001 with two decimals is "0.00".
    std::string text = (value < 0 && !zero) ? "-" + integer : integer;
    if (digits > 0) {
        text += separator;
        for (int power = -1; power >= -digits; --power) text += keep > 0 ? digitAt(power) : '0';
    }
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// what: the kind of number, "вещественным" or "целым".
[[noreturn]] void Fail(const std::string& text, const char* what) {
    throw ConversionError("'" + text + "' не является " + what + " числом");
}

}  // namespace

std::string FormatGeneral(double value, int precision, char separator) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (precision < 1) precision = 1;
    if (precision > 18) precision = 18;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
    std::string text = buffer;
    size_t e = text.find('E');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        // Rewrites the exponent without plus sign and leading zeros, keeping at least one digit:
        // "1E-05" becomes "1E-5" and "1E+20" becomes "1E20".
        size_t p = e + 1;
        bool negative = text[p] == '-';
        if (text[p] == '+' || text[p] == '-') ++p;
        while (p + 1 < text.size() && text[p] == '0') ++p;
        text = mantissa + "E" + (negative ? "-" : "") + text.substr(p);
    }
    // Negative zero prints as "-0".
    if (text == "-0") text = "0";
    ReplacePoint(text, separator);
    return text;
}

std::string FormatFixed(double value, int digits, int precision, char separator) {
    return Fixed(value, digits, precision, separator, 0);
}

std::string FormatNumber(double value, int digits, int precision, char separator, char thousands) {
    return Fixed(value, digits, precision, separator, thousands);
}

double ParseReal(const std::string& text, char separator) {
    std::string t = Trimmed(text);
    // Only the characters of a plain decimal real; from_chars alone would
    // also take "inf", "nan" and hexadecimal forms.
    std::string plain;
    size_t i = 0;
    bool negative = false;
    // The sign is kept apart from the digits, because from_chars accepts no leading plus.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    bool mantissaDigit = false, point = false, exponent = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            if (!exponent) mantissaDigit = true;
            plain += c;
        } else if (c == separator && !point && !exponent) {
            point = true;
            plain += '.';
        } else if ((c == 'e' || c == 'E') && !exponent && mantissaDigit) {
            exponent = true;
            plain += 'e';
            // A sign is taken only directly after the e; anywhere else past the start it ends in
            // the refusal below.
            if (i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-')) plain += t[++i];
            if (i + 1 >= t.size()) Fail(text, "вещественным");
        } else {
            Fail(text, "вещественным");
        }
    }
    // Refuses a text without a mantissa digit, such as an empty one, a lone sign or a lone
    // separator.
    if (!mantissaDigit || plain.back() == 'e' || plain.back() == '+' || plain.back() == '-')
        Fail(text, "вещественным");
    double value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (end != plain.data() + plain.size()) Fail(text, "вещественным");
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is no double.
        size_t e = plain.find('e');
        if (e == std::string::npos || plain[e + 1] != '-') Fail(text, "вещественным");
        // "1e-400" ends here and reads as 0, while "1e400" has been refused above.
        value = 0;
    } else if (ec != std::errc()) {
        Fail(text, "вещественным");
    }
    return negative ? -value : value;
}

int ParseInteger(const std::string& text) {
    std::string t = Trimmed(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) Fail(text, "целым");
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') Fail(text, "целым");
        value = value * 10 + (t[i] - '0');
        // Checked after each digit, so value cannot overflow however long the text is. One more
        // than INT_MAX passes for now, because "-2147483648" is valid.
        if (value > static_cast<long long>(INT_MAX) + 1) Fail(text, "целым");
    }
    if (negative) value = -value;
    // Now that the sign is applied, 2147483648 without a minus is refused.
    if (value > INT_MAX || value < INT_MIN) Fail(text, "целым");
    return static_cast<int>(value);
}
