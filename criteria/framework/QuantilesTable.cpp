/*
 * Stores percentage points by sample sizes and answers queries between the tabulated sizes. Levels
 * for a number of samples must be set before rows with that many sizes, or AddRow refuses them.
 * Lookup checks the levels and leaves the points to FindQuantiles, which copies an exact row or
 * passes its two nearest neighbours in key order to Interpolate. Lists handed out are new copies,
 * so they do not depend on the table afterwards.
 */
#include "criteria/framework/QuantilesTable.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

// Sorting copies makes {20, 10} and {10, 20} equivalent as map keys. Distance must sort the same
// way, or equal keys could lie apart.
bool QuantilesTable::lt_vector_int::operator()(const VolumeList& a, const VolumeList& b) const {
    VolumeList sa(a), sb(b);
    std::sort(sa.begin(), sa.end());
    std::sort(sb.begin(), sb.end());
    return std::lexicographical_compare(sa.begin(), sa.end(), sb.begin(), sb.end());
}

bool QuantilesTable::SetProbabilities(int k, const svector& levels) {
    if (k < 1) return false;
    // Replacing levels leaves the rows in place; those whose length no longer fits are passed over
    // by FindQuantiles.
    levels_[k] = levels;
    return true;
}

bool QuantilesTable::HasProbabilities(int k) const { return levels_.count(k) != 0; }

bool QuantilesTable::AddRow(const VolumeList& sizes, const svector& points) {
    // The number of points is not compared with the levels here; a row of another length is stored
    // but takes no part in lookups.
    if (sizes.size() > static_cast<std::size_t>(INT_MAX) || !HasProbabilities(static_cast<int>(sizes.size())))
        return false;
    rows_[sizes] = points;
    return true;
}

bool QuantilesTable::Lookup(const VolumeList& sizes, svector** levels, svector** points) const {
    if (sizes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const auto found = levels_.find(static_cast<int>(sizes.size()));
    if (found == levels_.end()) return false;
    // The points go to a local pointer first, so a failed search leaves both of the caller's
    // pointers untouched.
    svector* rowPoints = nullptr;
    if (!FindQuantiles(sizes, &rowPoints)) return false;
    *levels = new svector(found->second);
    *points = rowPoints;
    return true;
}

bool QuantilesTable::FindQuantiles(const VolumeList& sizes, svector** points) const {
    if (rows_.empty() || sizes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const auto levels = levels_.find(static_cast<int>(sizes.size()));
    if (levels == levels_.end()) return false;
    // Rows of other numbers of samples interleave in the key order, and a
    // later table element may have replaced the levels by a list of another
    // length: such rows are no neighbours.
    const auto usable = [&](const Rows::value_type& row) {
        return row.first.size() == sizes.size() && row.second.size() == levels->second.size();
    };
    // An exact row of the wrong length does not end the search: the neighbours around it may still
    // give an answer.
    const auto exact = rows_.find(sizes);
    if (exact != rows_.end() && usable(*exact)) {
        *points = new svector(exact->second);
        return true;
    }
    const Rows::value_type* lower = nullptr;
    const Rows::value_type* upper = nullptr;
    const lt_vector_int less;
    // Keys ascend, so the last smaller row and the first greater one are the nearest. With rows
    // 10, 20 and 30, a query for 25 keeps 20 and stops at 30.
    for (const auto& row : rows_) {
        if (!usable(row)) continue;
        if (less(row.first, sizes)) {
            lower = &row;
        } else if (less(sizes, row.first)) {
            upper = &row;
            break;
        }
    }
    // A query outside the tabulated range lacks one neighbour and fails.
    if (lower == nullptr || upper == nullptr) return false;
    return Interpolate(lower->first, upper->first, lower->second, upper->second, sizes, points);
}

bool QuantilesTable::Interpolate(const VolumeList& lowerKey, const VolumeList& upperKey, const svector& lowerPoints,
                                 const svector& upperPoints, const VolumeList& sizes, svector** points) {
    // The weight is the share of the way from the lower key: for keys 20 and 30 and size 25 it is
    // 5/10, so points 1.0 and 2.0 give 1.5.
    const double d1 = Distance(lowerKey, upperKey);
    const double d2 = Distance(lowerKey, sizes);
    // Sizes of several samples can lie between two keys in key order but off
    // the line through them; the weight then stays at the nearer end rather
    // than extrapolate.
    double t = d1 > 0 ? d2 / d1 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    auto* result = new svector(lowerPoints.size());
    for (std::size_t j = 0; j < lowerPoints.size(); ++j) {
        // Where the upper row is shorter, the lower point stands unchanged.
        const double upper = j < upperPoints.size() ? upperPoints[j] : lowerPoints[j];
        (*result)[j] = lowerPoints[j] + t * (upper - lowerPoints[j]);
    }
    *points = result;
    return true;
}

double QuantilesTable::Distance(const VolumeList& a, const VolumeList& b) {
    // Keys ignore the order of the sizes, so the distance must too.
    VolumeList sa(a), sb(b);
    std::sort(sa.begin(), sa.end());
    std::sort(sb.begin(), sb.end());
    double sum = 0;
    for (std::size_t j = 0; j < sa.size(); ++j) {
        // A size missing from b counts as 0, while extra sizes in b are ignored. So {3, 4} to {3}
        // is 4, but {3} to {3, 4} is 0; with equal lengths the order does not matter.
        const double bj = j < sb.size() ? static_cast<double>(sb[j]) : 0.0;
        const double d = bj - static_cast<double>(sa[j]);
        sum += d * d;
    }
    return std::sqrt(sum);
}

bool ParseVolumeList(const std::string& text, VolumeList& volumes) {
    volumes.clear();
    const char* begin = text.c_str();
    const std::size_t length = text.size();
    std::size_t pos = 0;
    while (pos < length) {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // reject a good number.
        errno = 0;
        const long long v = std::strtoll(begin + pos, &end, 10);
        // end is compared with the start of the whole text, so only a failure at the first field
        // is refused. In "10,,20" the second field converts nothing and gives 0, and the list
        // becomes 10, 0, 20.
        if (end == begin || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
        volumes.push_back(static_cast<std::int64_t>(v));
        pos = static_cast<std::size_t>(end - begin) + 1;  // the separator, whatever it is
    }
    return true;
}
