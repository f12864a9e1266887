#pragma once
// The display record of a criterion and the titles of the criterion categories.

#include <string>
#include <vector>

// Category codes, the values of CriterionInfo::group.
enum CriterionCategory : int {
    kCategoryNormality = 0,
    kCategoryHomogeneity = 1,
    kCategoryMeans = 2,
    kCategoryScale = 3,
    kCategoryGoodnessOfFit = 4,
    kCategoryExponentiality = 5,
    kCategoryEquationModels = 6,
    kCategoryOneSample = 7,
    kCategoryMeanAndVariance = 8,
    kCategoryTimeSeries = 9,
    kCategoryTrendAndRandomness = 10,
    kCategoryDiscrete = 11,
    kCategoryUniformity = 12,
    kCategoryControlCharts = 13,
};
inline constexpr int kCategoryCount = 14;

class CriterionInfo {
public:
    CriterionInfo() = default;

    // Short display title; serialised as "name".
    std::string name;
    // Full display title, also the stem of the files of simulated statistics;
    // serialised as "filename".
    std::string filename;
    // One-sentence description; serialised as "note".
    std::string note;
    // Category code; serialised as "group". Set by each concrete criterion.
    int group = -1;
    // 1 for a distribution-free test, 0 for one that assumes normal samples.
    // Not serialised.
    int nonparametric = 0;
};

// The category titles in code order, closed by an empty string.
extern const char* const kCategoryTitles[kCategoryCount + 1];

// Appends the fourteen category titles in code order; the list is not
// cleared first.
void BuildCategoryTitles(std::vector<std::string>& titles);
