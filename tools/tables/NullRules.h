#pragma once
// What each criterion's tables are simulated under: the rules of the data
// file "nulls.txt". A line is a selector, a law text and optionally the
// largest sample size ("max=N"); "#" starts a comment. The selector is a
// category ("group=5") or a pattern of criterion names, where "*" stands
// for any run of characters. The first line that selects a criterion
// decides; the law "none" leaves it without tables.
//
// The sizes of the rows follow the number of samples the criterion
// declares: one sample, n = 3 ... 30, 35 ... 100 by 5, 120, 150, 200, 300,
// 500, 1000; two samples, every smaller size n1 = 3 ... 30 against the
// larger n2 >= n1 from the one-sample grid, so that a lookup interpolates
// along one size; any number of samples, the two-sample rows and k = 3 ...
// 10 equal sizes. Sizes above the rule's largest are left out.

#include <string>
#include <vector>

#include "criteria/framework/QuantilesTable.h"

namespace tables {

struct NullRule {
    std::string selector;
    std::string law;
    int maxSize = 1000;
    // The smallest size of the rows (3 unless a statistic needs fewer).
    int minSize = 3;
};

// False, with the line number and what is wrong in the message, on a line
// that cannot be read; the rules read before it stay.
bool ReadNullRules(const std::string& text, std::vector<NullRule>& rules, std::string& message);
// "*" matches any run of characters, everything else itself.
bool NameMatches(const std::string& pattern, const std::string& name);
// The first rule that selects the criterion, or null.
const NullRule* MatchRule(const std::vector<NullRule>& rules, const std::string& name, int category);
// The sizes of the rows, in the order they are simulated and written;
// declaredSamples is 1, 2, or 0 for any number.
std::vector<VolumeList> RowSizes(int declaredSamples, int maxSize, int minSize = 3);

}  // namespace tables
