#pragma once
// The percentage-point tables of one criterion: for each number of samples
// the list of levels, and for each combination of sample sizes the
// percentage point of the statistic at every level. A lookup answers the row
// of the exact sizes or a row interpolated between its two neighbours.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using svector = std::vector<double>;
using VolumeList = std::vector<std::int64_t>;

class QuantilesTable {
public:
    // Orders size vectors as sorted copies, lexicographically, the shorter
    // first when one is a prefix of the other: the same sizes in any order
    // are one key.
    struct lt_vector_int {
        bool operator()(const VolumeList& a, const VolumeList& b) const;
    };
    using Levels = std::map<int, svector>;
    using Rows = std::map<VolumeList, svector, lt_vector_int>;

    QuantilesTable() = default;

    // Stores a copy of the levels for k samples; false for k below 1.
    bool SetProbabilities(int k, const svector& levels);
    bool HasProbabilities(int k) const;
    // The row of these sizes (in any order) takes a copy of the points; the
    // key keeps the order of the row added first. False without levels for
    // the number of sizes.
    bool AddRow(const VolumeList& sizes, const svector& points);

    // True with two new lists owned by the caller: the levels for the number
    // of sizes and the points for the sizes. False with nothing written.
    bool Lookup(const VolumeList& sizes, svector** levels, svector** points) const;
    // The points of the exact row, or interpolated between the neighbouring
    // rows; false, nothing written, outside the tabulated sizes. Only rows of
    // the query's number of sizes with one point per level take part.
    bool FindQuantiles(const VolumeList& sizes, svector** points) const;
    // Linear interpolation at the position of sizes between the two rows,
    // the weight kept in [0, 1].
    static bool Interpolate(const VolumeList& lowerKey, const VolumeList& upperKey, const svector& lowerPoints,
                            const svector& upperPoints, const VolumeList& sizes, svector** points);
    // Euclidean distance of the two size vectors, each sorted first, over
    // the positions of a.
    static double Distance(const VolumeList& a, const VolumeList& b);

    const Levels& AllLevels() const { return levels_; }
    const Rows& AllRows() const { return rows_; }

private:
    Levels levels_;
    Rows rows_;
};

// Reads base-10 integers (32-bit range), each followed by exactly one
// separator of any kind. An empty field after the start reads as 0. False
// when nothing converts at the start of the text or a number is out of
// range; the numbers read so far stay.
bool ParseVolumeList(const std::string& text, VolumeList& volumes);
