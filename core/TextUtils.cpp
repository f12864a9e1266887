/*
 * Turns numbers into text and back, and takes apart call-like texts and file paths. The number
 * conversions keep to the "C" locale whatever the process has set: integers go through to_chars,
 * streams are imbued with the classic locale, and parsing uses the shared handle from CLocale.
 * Formats supplied by callers pass IsSingleRealFormat before PrintReal hands them to snprintf, so
 * a format that does not fit one double is replaced by a plain one. Failures show as a fallback
 * value or a false result.
 */
#include "core/TextUtils.h"

#include <cerrno>
#include <cmath>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <locale.h>
#include <locale>
#include <mutex>
#include <sstream>

#include "core/ValueText.h"
#include "platform/Launch.h"

namespace {

// The "C" locale, for conversions that must not follow the process locale.
locale_t CLocale() {
    // Created once, on the first call, and then shared by every caller; the handle must never be
    // freed.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

std::ostringstream ClassicStream() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

template <typename T>
std::string IntegerText(T value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room. It writes no terminating zero, hence the string is built up to ptr.
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

// Reads a decimal number of at most four digits; false when longer.
bool ReadSmallNumber(const char*& p, int& value) {
    // No digits at all count as 0 and succeed, which lets "%f" and "%.f" through. The limit of
    // four digits keeps value at 9999 or less, so it cannot overflow.
    value = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        if (++digits > 4) return false;
        value = value * 10 + (*p++ - '0');
    }
    return true;
}

// True when fmt holds exactly one conversion of a double (plus literal text
// and "%%"), with a width and precision small enough to print.
bool IsSingleRealFormat(const std::string& fmt) {
    const char* p = fmt.c_str();
    int conversions = 0;
    while (*p) {
        if (*p != '%') {
            ++p;
            continue;
        }
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        // A second conversion would make snprintf read an argument that is not passed. A "*" as
        // width or precision is refused for the same reason: it is no digit and fails the letter
        // test below.
        if (++conversions > 1) return false;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        int n;
        if (!ReadSmallNumber(p, n) || n > 1000) return false;
        if (*p == '.') {
            ++p;
            if (!ReadSmallNumber(p, n) || n > 1000) return false;
        }
        if (*p == 'l') ++p;
        // strchr also finds the terminating zero of its list, so the end of the format has to be
        // tested first.
        if (!*p || !std::strchr("fFeEgGaA", *p)) return false;
        ++p;
    }
    return conversions == 1;
}

}  // namespace

std::string ToString(int value) { return IntegerText(value); }
std::string ToString(long value) { return IntegerText(value); }
std::string ToString(long long value) { return IntegerText(value); }
std::string ToString(unsigned value) { return IntegerText(value); }
std::string ToString(unsigned long value) { return IntegerText(value); }
std::string ToString(unsigned long long value) { return IntegerText(value); }

std::string ToString(double value) {
    std::ostringstream out = ClassicStream();
    out << std::setprecision(16) << value;
    return out.str();
}

// The width is a minimum, filled with blanks on the left: 2.5 at width 10 gives seven blanks and
// "2.5".
std::string ToString(double value, int width, int precision) {
    std::ostringstream out = ClassicStream();
    out << std::setw(width) << std::setprecision(precision) << value;
    return out.str();
}

std::string ToString(const std::string& text) { return text; }
std::string ToString(const char* text) { return text ? std::string(text) : std::string(); }

std::string ToFixedWidthString(double value) { return ToString(value, 10, 15); }

// ToString's 16 digits change about a quarter of all doubles in their last
// bit. The shortest exact digits come from to_chars; only the layout follows
// %g, so that 100 stays "100", not "1e+02".
std::string ToExactString(double value, int precision) {
    char buf[64];
    auto shortest = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, shortest.ptr);
    const std::size_t e = sci.find('e');
    if (e == std::string::npos) return sci;  // inf, -inf, nan
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so a plus is stepped over: "1e+02" is read from
    // "02", "1e-05" from "-05".
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    // The precision only chooses between the two layouts; it never drops a digit.
    if (exponent < -4 || exponent >= precision) return sci;

    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (sci[i] >= '0' && sci[i] <= '9') digits += sci[i];
    }
    // The digits without their point are laid out again by exponent. 0.00125 arrives as
    // "1.25e-03": two zeros after "0.", then "125". 100 arrives as "1e+02": "1" and two zeros.
    // 12.5 arrives as "1.25e+01": "12", the point, "5".
    std::string out = sci[0] == '-' ? "-" : "";
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        out += '.';
        out += digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return out;
}

std::string BoolToString(bool value) { return value ? "true" : "false"; }

bool StringToBool(const std::string& text) { return text == "true"; }

std::int32_t ToInt(const char* text) {
    if (!text) return 0;
    // long is 32-bit on the system's original runtime: clamp as it would.
    long long v = strtoll_l(text, nullptr, 10, CLocale());
    // strtoll_l itself stops at the limits of long long, so even longer numbers end up clamped
    // here. Text that starts with no number gives 0, and whatever follows the digits is ignored.
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

std::int32_t ToInt(const std::string& text) { return ToInt(text.c_str()); }

// Text without a leading number gives 0, the same as null, so a caller cannot tell it from a real
// zero. "1,5" gives 1, as only "." is a decimal point here.
double ToDouble(const char* text) {
    if (!text) return 0.0;
    return strtod_l(text, nullptr, CLocale());
}

double ToDouble(const std::string& text) { return ToDouble(text.c_str()); }

namespace {

// snprintf of one checked real conversion in the "C" locale.
std::string PrintReal(const std::string& fmt, double value) {
    // snprintf follows LC_NUMERIC; switch this thread to "C" for the call.
    locale_t previous = uselocale(CLocale());
    // The first call only measures. The buffer needs one more character for the zero that snprintf
    // writes, and the last resize drops it again.
    int size = std::snprintf(nullptr, 0, fmt.c_str(), value);
    std::string out;
    if (size > 0) {
        out.resize(static_cast<size_t>(size) + 1);
        std::snprintf(out.data(), out.size(), fmt.c_str(), value);
        out.resize(static_cast<size_t>(size));
    }
    uselocale(previous);
    return out;
}

}  // namespace

std::string FormatDouble(const std::string& conversion, double value) {
    // The conversion comes without its letter: "%8.3" becomes "%8.3lf". One so long that the cut
    // removes the letter fails the check and prints as "%lf".
    std::string fmt = (conversion + "lf").substr(0, 14);
    if (!IsSingleRealFormat(fmt)) fmt = "%lf";
    return PrintReal(fmt, value);
}

std::string FormatValue(const char* format, double value, bool computed) {
    // NaN must be caught before the limits, since it compares false with both. Infinities fall
    // under the limits and never reach snprintf.
    if (!computed || std::isnan(value)) return kNotComputedText;
    if (value >= 1e100) return kPlusInfinityText;
    if (value <= -1e100) return kMinusInfinityText;
    std::string fmt = format != nullptr ? format : "";
    if (!IsSingleRealFormat(fmt)) fmt = "%f";
    return PrintReal(fmt, value);
}

bool ParseDoubleList(const std::string& text, std::vector<double>& values) {
    values.clear();
    const char* begin = text.c_str();
    const size_t length = text.size();
    size_t pos = 0;
    while (pos < length) {
        char* end = nullptr;
        // strtod_l sets errno on a range error but does not clear it on success, so an old ERANGE
        // would reject a good number.
        errno = 0;
        double v = strtod_l(begin + pos, &end, CLocale());
        if (end == begin + pos || errno == ERANGE) return false;
        values.push_back(v);
        // For "1;2.5" the second number starts at 2 and pos ends at 6, past the length of 5, which
        // ends the loop. One trailing separator is therefore accepted, while "1,,2" fails at the
        // empty item, with the 1 left in values.
        pos = static_cast<size_t>(end - begin) + 1;  // the separator, whatever it is
    }
    return true;
}

bool SplitCall(const std::string& text, std::string& name, std::vector<std::string>& slots,
               int& count) {
    // The caller sizes slots beforehand, and that size is the most arguments accepted.
    for (std::string& s : slots) s.clear();
    if (text.empty()) return false;
    const size_t open = text.find('(');
    if (open == std::string::npos) {
        name = text;
        count = 0;
        return true;
    }
    name = text.substr(0, open);
    const size_t close = text.rfind(')');
    const std::string inner = (close != std::string::npos && close > open)
                                  ? text.substr(open + 1, close - open - 1)
                                  : text.substr(open + 1);
    count = 0;
    // Only commas outside inner parentheses separate: "f(a,g(b,c))" gives the name "f" and the
    // slots "a" and "g(b,c)", count 2.
    int depth = 0;
    size_t pieceLength = 0;
    const size_t capacity = slots.size();
    for (char c : inner) {
        if (c == ',' && depth == 0) {
            ++count;
            pieceLength = 0;
            if (static_cast<size_t>(count) >= capacity) return false;
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (static_cast<size_t>(count) >= capacity) return false;  // no slot at all
        slots[static_cast<size_t>(count)] += c;
        ++pieceLength;
    }
    // Commas have counted the pieces before them, so the last one is added here unless it is
    // empty: "f()" gives 0, "f(a,)" gives 1, but "f(,b)" gives 2 with an empty first slot.
    if (pieceLength > 0) ++count;
    return true;
}

std::string ChangeExtension(const std::string& name, const std::string& extension) {
    const size_t separator = name.find_last_of("\\/");
    const size_t dot = name.rfind('.');
    // A dot before the last separator belongs to a folder: "a.b/c" with ".txt" becomes
    // "a.b/c.txt".
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
        return name.substr(0, dot) + extension;
    return name + extension;
}

std::string ExtractDirectory(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos) return ".";
    // The separator is kept, so a file name can be appended directly; the "." returned above has
    // none.
    return path.substr(0, separator + 1);
}

int CopyStringN(char* destination, int capacity, const char* source, int count) {
    // A negative count takes the whole source, and a negative capacity sets no limit.
    size_t n = count < 0 ? std::strlen(source) : static_cast<size_t>(count);
    if (capacity >= 0 && n > static_cast<size_t>(capacity)) n = static_cast<size_t>(capacity);
    std::strncpy(destination, source, n);
    return 0;
}

void SetDecimalPoint() {
    // setlocale races with every thread that formats numbers, and the law
    // text writers call this on worker threads: touch the locale only when
    // its decimal point is not "." already (at start-up, or after a toolkit
    // set the user's locale).
    static std::mutex mutex;
    // The lock makes the check and the change one step among the callers of this function.
    std::lock_guard<std::mutex> lock(mutex);
    const char* point = std::localeconv()->decimal_point;
    if (point[0] != '.' || point[1] != '\0') std::setlocale(LC_NUMERIC, "C");
}

std::string GetExeFolder() {
    const std::string path = platform::ExecutablePath();
    const size_t separator = path.find_last_of('/');
    if (separator == std::string::npos) return std::string();
    return path.substr(0, separator + 1);
}
