/*
 * Checks a sample's records and counts the lines its text form lists. Both functions walk the
 * records in stored order through xi, so they work the same for samples in memory and in a store,
 * and both guard their 64-bit sums against overflow.
 */
#include "samples/SampleFiles.h"

#include <cmath>
#include <limits>

#include "core/TextUtils.h"
#include "samples/Sample.h"

std::string SampleRecordsFault(const Sample& sample) {
    std::int64_t total = 0;
    for (int i = 0; i < sample.Count(); ++i) {
        const Observation r = sample.xi(i);
        // The weight is checked before it is added, and the overflow test is itself the addition
        // to the total. Only the first fault is reported, with the record numbered from 1.
        const char* fault = nullptr;
        if (!std::isfinite(r.left) || !std::isfinite(r.right))
            fault = "граница не является конечным числом";
        else if (r.left > r.right)
            fault = "левая граница интервала больше правой";
        else if (r.weight < 0 || r.weight > kMaxObservationWeight)
            fault = "неверный вес наблюдения";
        else if (__builtin_add_overflow(total, r.weight, &total))
            fault = "сумма весов больше допустимой";
        if (fault != nullptr) return std::string(fault) + " (наблюдение " + ToString(i + 1) + ")";
    }
    return std::string();
}

std::int64_t SampleTextLines(const Sample& sample, int titleMode) {
    // The records the text lists once per unit of weight, as the save writes
    // them.
    const int type = sample.Type();
    const bool listValues = titleMode >= 0 && titleMode <= 2;
    std::int64_t lines = 0;
    for (int i = 0; i < sample.Count(); ++i) {
        const Observation r = sample.xi(i);
        const int kind = r.Kind();
        bool listed;
        if (type == SampleType::Interval)
            listed = listValues && (kind == Observation::KindExact || kind == Observation::KindInterval);
        else if (type == SampleType::Segment || type == SampleType::Cens_random_right)
            listed = true;
        else if (type == SampleType::Grouped || type == SampleType::Groupx)
            listed = false;
        else
            listed = listValues && kind == Observation::KindExact;
        // Weights 2, 0 and 3 of listed records give 5 lines. A sum that overflows is returned as
        // the largest 64-bit value.
        if (listed && r.weight > 0 && __builtin_add_overflow(lines, r.weight, &lines))
            return std::numeric_limits<std::int64_t>::max();
    }
    return lines;
}
