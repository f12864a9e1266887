#pragma once
// The base of every criterion (a test of a hypothesis) and of every model
// statistic: its name and display record, the inputs it declares, its
// statistic, and the arithmetic that turns a statistic and critical points
// into a TestingResult. The decision itself belongs to the two bases below
// it, by the limiting law of the statistic and by percentage-point tables.
//
// Prototypes live in the criterion registry and are only read there, so
// Clone and the operations that decide must not change the criterion.

#include <string>
#include <vector>

#include "criteria/framework/CriterionInfo.h"
#include "criteria/framework/TestingResult.h"
#include "params/Observation.h"
#include "params/ParametersSet.h"

class Distribution;
class Sample;

// Critical points and the probabilities attached to them.
using svector = std::vector<double>;

// The critical-region kind of a criterion (CriticalRegionKind).
enum TailKind : int {
    kRightTail = 0,    // large statistics reject
    kLeftTail = 1,     // small statistics reject
    kAbsoluteTail = 2, // large |S| rejects
    kTwoTails = 3,     // both tails reject
};

class CriterionBase {
public:
    CriterionBase();
    CriterionBase(const CriterionBase& other) = default;
    CriterionBase& operator=(const CriterionBase& other) = default;

    // The registry key: the class name, for a parametrised criterion the
    // class name, "(", the parameter value and ")".
    virtual std::string GetName() const = 0;
    virtual ~CriterionBase();
    virtual CriterionBase* Clone() const = 0;
    // True when the request holds a parameter of every declared name; types
    // and values are not looked at.
    virtual bool AcceptsParameters(const ParametersSet& request) const;
    // A new result owned by the caller, or null for a class without a
    // decision of its own.
    virtual TestingResult* Test(ParametersSet* request);
    // Decides against a sample of simulated statistics; an interval
    // statistic by the mean of the p-values at its ends. A statistic that
    // could not be computed, or no simulated values, give a failed result.
    virtual TestingResult* TestBySimulation(const Observation& statistic, Sample* simulatedStatistics) const final;
    // The critical point(s) and tail probabilities of s under the law; the
    // vectors hold one entry (two for kind 3) already.
    virtual void FillTailByLaw(double s, const Distribution* law, svector& points, svector& levels) const final;
    // The same from simulated statistics; the sample is sorted in place.
    virtual void FillTailBySample(double s, Sample* simulatedStatistics, svector& points, svector& levels) const final;
    // The statistic of the tested sample(s) named in the request.
    virtual double Statistic(ParametersSet* request) = 0;
    // The statistic as an observation; criteria that fit a law hand it out
    // through fittedLaw (a new law owned by the caller) and may bracket the
    // statistic by an interval. The base sets *fittedLaw to null and returns
    // the exact value of Statistic.
    virtual Observation StatisticValue(ParametersSet* request, Distribution** fittedLaw);
    // What minimum-distance estimation maximises: -Statistic by default.
    virtual double EstimationObjective(ParametersSet* request);
    // Puts the declared inputs into declaredParameters.
    virtual void DeclareParameters();
    // Walks the critical points from the least extreme outward and builds the
    // result. points must be at least as long as levels.
    virtual TestingResult* MakeResult(double s, const svector& points, const svector& levels) const final;
    // FillTailByLaw and MakeResult at s, the p-value then taken from the
    // law's own tails (its Survival on the upper side), so that a p-value far
    // below the resolution of 1 - F, down to the least double, survives.
    TestingResult* MakeResultByLaw(double s, const Distribution* law, svector& points, svector& levels) const;
    // Merges the results at the two ends of an interval statistic by the
    // point type of the request's statistic options (the mean of the two
    // p-values without options). The inputs stay with the caller.
    virtual TestingResult* CombineResults(const TestingResult* atLower, const TestingResult* atUpper,
                                          const ParametersSet* request) const final;
    // A TailKind code.
    virtual int CriticalRegionKind() const = 0;

    // Ticked for use in the windows.
    bool checked;
    CriterionInfo info;
    ParametersSet declaredParameters;
};

// Null when every bound of every record of the request's "SamplesList" is a
// number (infinite bounds included); otherwise a new failed result (owned by
// the caller) holding the not-computed statistic, code 0 and
// kSampleNotNumbersMessage.
TestingResult* RefuseSamplesNotNumbers(const ParametersSet* request);

// A new failed result (owned by the caller) holding the not-computed
// statistic (-1e100), code 0 and kStatisticNotComputedMessage.
TestingResult* NewUncomputedResult();

// How every Test decides a request, so that no criterion computes on a value
// that is not a number and no Test throws: such a sample is refused with one
// message before decide() runs, and whatever decide() throws (a formula fault
// of a law met on hostile data, for one) gives the not-computed result.
template <class Decide>
TestingResult* GuardedDecision(const ParametersSet* request, Decide&& decide) {
    if (TestingResult* refused = RefuseSamplesNotNumbers(request)) return refused;
    try {
        return decide();
    } catch (...) {
        return NewUncomputedResult();
    }
}

// The point type of interval statistics in the request's statistic options
// ("StatisticOptions"), or `otherwise` when the request or the options are
// missing.
int EstimatePointType(const ParametersSet* request, int otherwise);
