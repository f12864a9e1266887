/*
 * Builds and prints the fixed-size description of a sample. Both constructors start from a zeroed
 * title, and the one with arguments then fills it through SetTitle. Title reads that text back up
 * to its first zero, for the printed summary too.
 */
#include "samples/SampleHeader.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "params/Observation.h"

SampleHeader::SampleHeader()
    : title{}, type(SampleType::Exact), count(0), volume(0), lower(-Observation::Infinity),
      upper(Observation::Infinity), abs_err(0), rel_err(0) {}

SampleHeader::SampleHeader(std::string_view title_, std::int32_t type_, std::int32_t count_,
                           std::int64_t volume_, double lower_, double upper_, double abs_err_,
                           double rel_err_)
    : title{}, type(type_), count(count_), volume(volume_), lower(lower_), upper(upper_),
      abs_err(abs_err_), rel_err(rel_err_) {
    SetTitle(title_, TitleSize - 2);
}

// The copy stops at the end of the text, at keep, at 127 bytes or at a zero byte, whichever comes
// first: 200 letters with keep 126 leave 126.
void SampleHeader::SetTitle(std::string_view text, std::size_t keep) {
    std::size_t n = 0;
    while (n < text.size() && n < keep && n < TitleSize - 1 && text[n] != '\0') ++n;
    std::memset(title, 0, TitleSize);
    // An empty view may carry a null pointer, which memcpy must not get even for zero bytes.
    if (n > 0) std::memcpy(title, text.data(), n);
}

std::string_view SampleHeader::Title() const {
    // The search ends with the field, so a title lacking its zero yields 128 characters and
    // nothing beyond.
    return std::string_view(title, static_cast<std::size_t>(std::find(title, title + TitleSize, '\0') - title));
}

std::ostream& operator<<(std::ostream& out, const SampleHeader& header) {
    const double inf = Observation::Infinity;
    out << "Название: " << header.Title() << "\n";
    out << "Тип выборки:    \t" << header.type << "\n";
    out << "Число наблюдений:   \t" << header.count << "\n";
    out << "Объем:      \t" << header.volume << "\n";
    out << "Левая граница:    \t";
    if (header.lower <= -inf)
        out << "- бесконечность\n";
    else
        out << header.lower << "\n";
    out << "Правая граница:    \t";
    if (header.upper >= inf)
        out << "+ бесконечность\n";
    else
        out << header.upper << "\n";
    out << "Размах выборки:    \t";
    // Two open ends differ by at least Infinity and print in words; bounds 2 and 5 print 3.
    if (header.upper - header.lower >= inf)
        out << "бесконечный\n";
    else
        out << header.upper - header.lower << "\n";
    out << "Относительная погрешность:\t" << header.rel_err << "\n";
    out << "Абсолютная погрешность:  \t" << header.abs_err << "\n";
    return out;
}
