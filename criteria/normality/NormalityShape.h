#pragma once
// The normality family on the framework's one-sample shape
// (criteria/framework/OneSampleCriterion.h): its category and the two ways of
// deciding.

#include "criteria/framework/OneSampleCriterion.h"

// A normality criterion decided by its percentage-point tables or by the
// limiting law of its statistic.
class NormalityTableCriterion : public OneSampleCriterion<Criterion_QuantilesTableBased> {
protected:
    NormalityTableCriterion(const char* shortName, const char* fullName, const char* description,
                            int nonparametric = 0)
        : OneSampleCriterion(kCategoryNormality, shortName, fullName, description, nonparametric) {}
};

class NormalityLawCriterion : public OneSampleCriterion<Criterion_StatisticDistributionBased> {
protected:
    NormalityLawCriterion(const char* shortName, const char* fullName, const char* description)
        : OneSampleCriterion(kCategoryNormality, shortName, fullName, description) {}
};
