#pragma once
// Grouping a sample into intervals: the k - 1 boundaries that a grouping
// type gives for a sample (and law), the spreading of every record's weight
// over the k groups, and the grouped sample made from them.

#include <memory>
#include <vector>

#include "params/GroupingSettings.h"

class Distribution;
class Sample;

// Group 0 holds the values below boundaries[0], group j the values x with
// boundaries[j-1] <= x < boundaries[j], the last group the values at or
// above the last boundary.
struct GroupingResults {
    std::vector<double> boundaries;   // k - 1, ascending
    std::vector<double> frequencies;  // k, fractional where an interval was spread

    // Fills both vectors; always 0. The law is read by types 1 and 2 only,
    // and may be null (both then work from the sample). With bySample set
    // they place the boundaries at sample quantiles instead of at points of
    // the law.
    //
    // Fewer than two intervals give one group holding everything. Type 7
    // takes its number of groups from the data: one per record and an empty
    // one at each end. Type 0 on data with too few non-exact records repeats
    // the last boundary it found (0 when none), so that the boundaries stay
    // ascending.
    static int Compute(GroupingResults& results, const GroupingSettings& settings, const Sample& sample,
                       const Distribution* law, bool bySample);
};

// Adds each record's weight to the groups of the count ascending
// boundaries (frequencies has count + 1 places), in proportion to the
// record's overlap with each group; an exact value counts whole in its
// group.
void SpreadOverGroups(const Sample& sample, const double* boundaries, int count, double* frequencies);

// The number of groups of a grouped sample (types 2, 3 and 11: records that
// cover the line in intervals), 0 for a sample of any other type.
int OwnGroupCount(const Sample& sample);

// The grouping every chi-square test applies to a sample: a grouped sample
// keeps its own groups (type 0, one interval per group), since other
// boundaries would split its records and leave the counts unknown; any other
// sample, or none, gets `asked` (the default settings when null).
GroupingSettings ChiSquareGrouping(const Sample* sample, const GroupingSettings* asked);

// A new grouped sample (type 3) of the groups that the settings give for
// the sample, boundaries and frequencies by sample quantiles; frequencies
// become whole weights by truncation. Null when it cannot be built.
std::unique_ptr<Sample> MakeGroupedSample(const GroupingSettings& settings, const Sample& sample,
                                          const Distribution* law);
