#pragma once
// How a sample is grouped into intervals: the grouping type, the number of
// intervals k and, by type, the bounds of an equal-width grouping or the
// user's own boundary points. The boundaries themselves are computed by
// GroupingResults::Compute (samples/Grouping.h).

#include <vector>

// Grouping type codes, also the numbers of the settings words.
enum GroupingTypeCode : int {
    GR_NONE = 0,  // the sample's own interval bounds
    GR_AOG = 1,   // asymptotically optimal for the law
    GR_EPG = 2,   // equiprobable
    GR_EFG = 3,   // equal-frequency: sample quantiles
    GR_EG0 = 4,   // equal width over the data range
    GR_EG1 = 5,   // equal width over the data range (same rule as 4)
    GR_OWN = 6,   // the own points
    GR_MIN = 7,   // minimal: one interval around each record
};

// A value: copies carry their own points. Every setter answers 0 when it
// took the values and -1 when it refused them, a refusal changing nothing.
// Own points are always strictly increasing, and for type 6 there is one
// point fewer than intervals: group lookup and the spreading of weights
// depend on it.
class GroupingSettings {
public:
    // Settings arrive from files and peers; grouping allocates per interval.
    static constexpr int kMaxIntervals = 1000000;

    // Type 3 with 7 intervals, no own points.
    GroupingSettings();
    // The validating setters' values, or the default when they refuse.
    GroupingSettings(int type, int k);
    GroupingSettings(int type, int k, double left, double right);
    explicit GroupingSettings(const std::vector<double>& points);
    GroupingSettings(const GroupingSettings&) = default;
    GroupingSettings& operator=(const GroupingSettings&) = default;

    // Any type but 4, 5 and 6 (codes outside 0..7 too), k >= 2; type and k only.
    int SetType(int type, int k);
    // Types 4 and 5, k >= 2, left < right; the own points stay.
    int SetTypeAndBounds(int type, int k, double left, double right);
    // Type 6 over a copy of the points, k = their number + 1; refuses an
    // empty list and points that do not strictly increase.
    int SetOwnPoints(const std::vector<double>& points);
    // Every field as given, without the setters' checks, except that the
    // points (none: emptied) must strictly increase and, for type 6, number
    // k - 1, and k must not pass kMaxIntervals. For the settings' XML reader
    // and for restoring saved settings.
    int Set(int type, int k, double left, double right, const std::vector<double>* points);

    // A copy of the own points.
    std::vector<double> GetBoundaries() const { return own_points; }

    int Type() const { return grouping_type; }
    int Intervals() const { return n_intervals; }
    double LeftBound() const { return left_bound; }
    double RightBound() const { return right_bound; }
    const std::vector<double>& OwnPoints() const { return own_points; }

    static bool StrictlyIncreasing(const std::vector<double>& points);

private:
    int grouping_type = GR_EFG;
    int n_intervals = 7;
    // Read by nothing that computes boundaries (types 4 and 5 span the
    // data); kept, copied and written for the windows and the peers.
    double left_bound = -35;
    double right_bound = 35;
    std::vector<double> own_points;
};
