#pragma once
// Numbers of the sample text file and the sample XML: strict readers that
// take a whole token or nothing, and the exact scientific form the text file
// is written in. Both ignore the process locale.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "params/Observation.h"

namespace sampletext {

// The whole text is a decimal integer (an optional sign, digits) within
// 64 bits.
inline bool ParseInt64(std::string_view text, std::int64_t& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The whole text is a finite real with "." as the decimal point.
inline bool ParseReal(std::string_view text, double& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Scientific notation with 16 digits after the point: 0.5 is
// "5.0000000000000000e-01". Seventeen significant digits read back exactly.
inline std::string Scientific(double value) {
    char buffer[40];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// True when a + b stays within 64 bits; sum receives it.
inline bool AddWeight(std::int64_t a, std::int64_t b, std::int64_t& sum) { return !__builtin_add_overflow(a, b, &sum); }

inline bool FiniteBound(double bound) { return bound > -Observation::Infinity && bound < Observation::Infinity; }

// A grouping boundary moved outward by the measurement errors: down as the
// lower end of a group, up as the upper.
inline double WidenedBound(double x, bool lowerEnd, double absErr, double relErr) {
    return lowerEnd ? x - absErr - x * relErr : x + absErr + x * relErr;
}

// An inner boundary lies, with its error either way, inside the open ends:
// one at or past them orders and writes as no number can.
inline bool InnerBoundWithinOpenEnds(double x, double absErr, double relErr) {
    return FiniteBound(WidenedBound(x, true, absErr, relErr)) && FiniteBound(WidenedBound(x, false, absErr, relErr));
}

}  // namespace sampletext

class Sample;

namespace sampletext {

// The non-exact records of a sample of type 2 to 9 or 11 as the writers list
// them: ascending by right bound (types 6 and 9 by left bound, the
// left-censored record first). Types 4 to 9 get exactly the one or two
// censored records their files hold, missing ones made up with weight 0 at
// the header's bound.
std::vector<Observation> CensoredOrGroupedRecords(const Sample& sample);

}  // namespace sampletext
