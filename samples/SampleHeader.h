#pragma once
// The description of a sample, also the first 176 bytes of its binary file,
// and the sample type codes.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <type_traits>

// Sample type codes (SampleHeader::type). k counts the non-exact records, m
// the exact ones.
struct SampleType {
    enum : std::int32_t {
        Exact = 0,              // m exact records
        Interval = 1,           // k measured values widened by abs_err and rel_err
        Party = 2,              // a grouped part covering the line, then m exact records
        Grouped = 3,            // k intervals covering the line, weights the frequencies
        Cens_I_left = 4,        // (-inf, c] holding h, then m exact records
        Cens_I_right = 5,       // [c, +inf) holding h, then m exact records
        Cens_I_two = 6,         // both of the above, then m exact records
        Cens_II_left = 7,       // as 4, censored by count
        Cens_II_right = 8,      // as 5, censored by count
        Cens_II_two = 9,        // as 6, censored by count
        Segment = 10,           // k arbitrary intervals of weight 1
        Groupx = 11,            // as 3, boundaries widened by the errors
        Cens_random_right = 12, // k records [c_i, +inf) of weight 1, then m exact records
    };
    static constexpr std::int32_t Count = 13;

    static bool IsValid(std::int32_t type) { return type >= 0 && type < Count; }
};

struct SampleHeader {
    static constexpr std::size_t TitleSize = 128;

    char title[TitleSize];  // zero-terminated, code page 1251
    std::int32_t type;
    std::int32_t count;     // number of records
    std::int64_t volume;    // sum of the weights
    double lower;
    double upper;
    double abs_err;         // types 1 and 11 only
    double rel_err;         // types 1 and 11 only

    SampleHeader();
    // The title keeps at most its first 126 characters.
    SampleHeader(std::string_view title_, std::int32_t type_, std::int32_t count_,
                 std::int64_t volume_, double lower_, double upper_, double abs_err_,
                 double rel_err_);

    // At most 127 characters and the terminating zero; the rest of the field
    // is zeroed so that a written header holds no stray bytes.
    void SetTitle(std::string_view text, std::size_t keep = TitleSize - 1);
    std::string_view Title() const;
};

static_assert(sizeof(SampleHeader) == 176);
static_assert(std::is_standard_layout_v<SampleHeader>);
static_assert(std::is_trivially_copyable_v<SampleHeader>);
static_assert(offsetof(SampleHeader, type) == 128);
static_assert(offsetof(SampleHeader, count) == 132);
static_assert(offsetof(SampleHeader, volume) == 136);
static_assert(offsetof(SampleHeader, lower) == 144);
static_assert(offsetof(SampleHeader, upper) == 152);
static_assert(offsetof(SampleHeader, abs_err) == 160);
static_assert(offsetof(SampleHeader, rel_err) == 168);

// The nine-line summary of a header, in the stream's current number format.
std::ostream& operator<<(std::ostream& out, const SampleHeader& header);
