#pragma once

#include <cstddef>

// A table of asymptotically optimal grouping boundaries of a standard law:
// one row for each number k of interior boundaries from `first` to `last`,
// row k holding its k boundaries in increasing order, the rows stored one
// after another. A row or an index the table does not hold answers 0 and
// reads nothing outside the table.
class GroupingTable {
public:
    template <std::size_t N>
    constexpr GroupingTable(const double (&values)[N], int first, int last)
        : values_(values), first_(first), last_(last) {
        // A table whose size does not match its rows is not a constant.
        if (first < 1 || last < first || N != static_cast<std::size_t>(RowOffset(last + 1)))
            throw "grouping table rows do not match its values";
    }

    constexpr bool Has(int k) const { return k >= first_ && k <= last_; }

    constexpr double Point(int i, int k) const {
        if (!Has(k) || i < 0 || i >= k) return 0;
        return values_[RowOffset(k) + i];
    }

private:
    constexpr int RowOffset(int k) const { return (k - first_) * (first_ + k - 1) / 2; }

    const double* values_;
    int first_;
    int last_;
};

// The table of a location-scale law for the parameters estimated: the shift
// alone (mask 1), the scale alone (mask 2), and one table shared by both and
// by neither (masks 3 and 0). Other masks have none.
constexpr const GroupingTable* LocationScaleTable(int estimatedMask, const GroupingTable* shift,
                                                  const GroupingTable* scale, const GroupingTable* both) {
    switch (estimatedMask) {
        case 1:
            return shift;
        case 2:
            return scale;
        case 0:
        case 3:
            return both;
        default:
            return nullptr;
    }
}
