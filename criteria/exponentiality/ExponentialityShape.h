#pragma once
// What the exponentiality criteria add to the one-sample shape of the
// framework: category 5, the value that rejects a sample the
// exponential law cannot have produced, and the classes that carry a
// parameter, registered once per value under "Class(value)".

#include <initializer_list>
#include <string>

#include "criteria/framework/OneSampleCriterion.h"

// The statistic of a sample the hypothesis excludes (a negative value, a zero
// mean, a fitted probability of exactly 0 or 1): every right-tail,
// absolute-value or two-sided decision rejects it.
inline constexpr double kStatisticRejects = 1e100;

class ExponentialityTableCriterion : public OneSampleCriterion<Criterion_QuantilesTableBased> {
protected:
    // Both names are the one text.
    ExponentialityTableCriterion(const char* name, const char* description)
        : OneSampleCriterion(kCategoryExponentiality, name, name, description) {}
};

class ExponentialityLawCriterion : public OneSampleCriterion<Criterion_StatisticDistributionBased> {
protected:
    ExponentialityLawCriterion(const char* name, const char* description)
        : OneSampleCriterion(kCategoryExponentiality, name, name, description) {}
};

// The value as the registry and the tables spell it: 15 significant digits,
// no trailing zeros, "." as the point (0.025, 10, -0.99).
std::string ParameterText(double value);

// A class with a parameter. Derived gives kClassName and a constructor from
// the value; the registry name is kClassName + "(" + value + ")", both
// display names are the prefix + value + ")", and clones keep the value.
template <class Derived, class Decision>
class ParametrisedExponentialityCriterion : public OneSampleCriterion<Decision> {
public:
    std::string GetName() const override {
        return std::string(Derived::kClassName) + "(" + ParameterText(parameterValue) + ")";
    }
    CriterionBase* Clone() const override { return new Derived(parameterValue); }

    const double parameterValue;

protected:
    // namePrefix ends with "(".
    ParametrisedExponentialityCriterion(double value, const char* namePrefix, const char* description)
        : OneSampleCriterion<Decision>(kCategoryExponentiality, (namePrefix + ParameterText(value) + ")").c_str(),
                                       (namePrefix + ParameterText(value) + ")").c_str(), description),
          parameterValue(value) {}
};

// A file-static object of a parametrised class's source file: registers one
// prototype per value, in the order given.
template <class Class>
class ParametrisedRegistrar {
public:
    explicit ParametrisedRegistrar(std::initializer_list<double> values) {
        for (double value : values) {
            const CriterionRegistrar registered(new Class(value));
            (void)registered;
        }
    }
};
