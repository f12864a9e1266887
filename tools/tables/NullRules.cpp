/*
 * Turns the rule text into a list of rules, picks the rule for one criterion and lays out the
 * sample sizes of its table. ReadNullRules keeps the rules in text order, which MatchRule relies
 * on, since the first hit decides. RowSizes then works from size bounds such as a rule carries.
 * Nothing is remembered between calls.
 */
#include "tools/tables/NullRules.h"

#include <cstdlib>
#include <sstream>

namespace tables {

namespace {

std::vector<int> OneSampleGrid(int minSize, int maxSize) {
    std::vector<int> grid;
    for (int n = minSize; n <= 30; ++n) grid.push_back(n);
    for (int n = 35; n <= 100; n += 5) grid.push_back(n);
    for (int n : {120, 150, 200, 300, 500, 1000}) grid.push_back(n);
    std::vector<int> kept;
    for (int n : grid)
        if (n <= maxSize) kept.push_back(n);
    return kept;
}

}  // namespace

bool ReadNullRules(const std::string& text, std::vector<NullRule>& rules, std::string& message) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The cut comes before the split into words, so a line with nothing but a comment has no
        // selector and is skipped, yet still counts in the line number.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        NullRule rule;
        if (!(words >> rule.selector)) continue;
        if (!(words >> rule.law)) {
            message = "line " + std::to_string(number) + ": no law";
            return false;
        }
        std::string word;
        while (words >> word) {
            char* end = nullptr;
            const bool max = word.rfind("max=", 0) == 0, min = word.rfind("min=", 0) == 0;
            // A word with neither prefix leaves end null and is refused below; "max=" without
            // digits gives 0 and fails the range test, and "max=50x" stops short of the
            // terminator.
            const long value = max || min ? std::strtol(word.c_str() + 4, &end, 10) : 0;
            if (end == nullptr || *end != '\0' || value < 1 || value > 1000000) {
                message = "line " + std::to_string(number) + ": cannot read \"" + word + "\"";
                return false;
            }
            (max ? rule.maxSize : rule.minSize) = static_cast<int>(value);
        }
        // Tested after all the words, so their order is free. The defaults take part: "max=2"
        // alone fails against the default minimum of 3.
        if (rule.minSize > rule.maxSize) {
            message = "line " + std::to_string(number) + ": min= is above max=";
            return false;
        }
        if (rule.selector.rfind("group=", 0) == 0) {
            char* end = nullptr;
            std::strtol(rule.selector.c_str() + 6, &end, 10);
            if (end == rule.selector.c_str() + 6 || *end != '\0') {
                message = "line " + std::to_string(number) + ": cannot read \"" + rule.selector + "\"";
                return false;
            }
        }
        rules.push_back(rule);
    }
    return true;
}

// On a mismatch the last "*" takes one more character and matching resumes behind it. For "*b" on
// "ab", "b" fails against "a", resume moves to 1, and "b" then matches.
bool NameMatches(const std::string& pattern, const std::string& name) {
    // Greedy matching with one point of return: enough for "*" alone.
    std::size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The result points into the caller's vector, so it holds only until that vector is changed or
// destroyed. A narrow rule has to stand before a broader one that also matches.
const NullRule* MatchRule(const std::vector<NullRule>& rules, const std::string& name, int category) {
    for (const NullRule& rule : rules) {
        if (rule.selector.rfind("group=", 0) == 0) {
            if (std::atoi(rule.selector.c_str() + 6) == category) return &rule;
        } else if (NameMatches(rule.selector, name)) {
            return &rule;
        }
    }
    return nullptr;
}

// With sizes 3 to 5, two samples give {3,3}, {3,4}, {3,5}, {4,4}, {4,5}, {5,5}; a count of 0
// appends {3,3,3}, {4,4,4}, {5,5,5} and so on up to ten samples.
std::vector<VolumeList> RowSizes(int declaredSamples, int maxSize, int minSize) {
    const std::vector<int> grid = OneSampleGrid(minSize, maxSize);
    std::vector<VolumeList> rows;
    if (declaredSamples == 1) {
        for (int n : grid) rows.push_back({n});
        return rows;
    }
    for (int n1 : grid) {
        // The grid ascends, so no later size can qualify either.
        if (n1 > 30) break;
        for (int n2 : grid)
            if (n2 >= n1) rows.push_back({n1, n2});
    }
    if (declaredSamples != 0) return rows;
    for (int k = 3; k <= 10; ++k)
        for (int n : grid) rows.push_back(VolumeList(static_cast<std::size_t>(k), n));
    return rows;
}

}  // namespace tables
