/*
 * Keeps a grouping's type, interval count, bounds and own points in step. Each setter checks its
 * arguments before assigning anything, so a refusal returns -1 and changes nothing. The
 * constructors discard that answer, and refused arguments therefore give the same object as the
 * default constructor.
 */
#include "params/GroupingSettings.h"

GroupingSettings::GroupingSettings() = default;

GroupingSettings::GroupingSettings(int type, int k) { SetType(type, k); }

GroupingSettings::GroupingSettings(int type, int k, double left, double right) {
    SetTypeAndBounds(type, k, left, right);
}

GroupingSettings::GroupingSettings(const std::vector<double>& points) { SetOwnPoints(points); }

bool GroupingSettings::StrictlyIncreasing(const std::vector<double>& points) {
    // A single NaN has no neighbour to be compared with below, so it must be caught here.
    for (const double p : points)
        if (!(p == p)) return false;  // not a number
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!(points[i - 1] < points[i])) return false;
    return true;
}

int GroupingSettings::SetType(int type, int k) {
    // Types that need bounds or points are refused here, as this call supplies neither.
    if (type == GR_EG0 || type == GR_EG1 || type == GR_OWN || k < 2) return -1;
    grouping_type = type;
    n_intervals = k;
    return 0;
}

int GroupingSettings::SetTypeAndBounds(int type, int k, double left, double right) {
    // Written as !(left < right) so that a NaN bound is refused too.
    if ((type != GR_EG0 && type != GR_EG1) || k < 2 || !(left < right)) return -1;
    grouping_type = type;
    n_intervals = k;
    left_bound = left;
    right_bound = right;
    return 0;
}

int GroupingSettings::SetOwnPoints(const std::vector<double>& points) {
    // StrictlyIncreasing accepts an empty list, hence the separate test.
    if (points.empty() || !StrictlyIncreasing(points)) return -1;
    grouping_type = GR_OWN;
    own_points = points;
    n_intervals = static_cast<int>(points.size()) + 1;
    return 0;
}

int GroupingSettings::Set(int type, int k, double left, double right, const std::vector<double>* points) {
    const std::size_t count = points ? points->size() : 0;
    if (points != nullptr && !StrictlyIncreasing(*points)) return -1;
    if (k > kMaxIntervals) return -1;
    // Own points need exactly one interval more than points: three points require k = 4. Both
    // sides are widened so that signed and unsigned values are not mixed.
    if (type == GR_OWN && (count == 0 || static_cast<long long>(k) != static_cast<long long>(count) + 1))
        return -1;
    grouping_type = type;
    n_intervals = k;
    left_bound = left;
    right_bound = right;
    // Points are stored for any type, and a null pointer drops earlier ones, whereas SetType and
    // SetTypeAndBounds leave them in place.
    if (points != nullptr)
        own_points = *points;
    else
        own_points.clear();
    return 0;
}
