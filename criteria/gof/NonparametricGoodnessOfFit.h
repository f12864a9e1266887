#pragma once
// The base of the tests of one sample against one hypothetical law. The law's
// estimated parameters are fitted inside the test and the statistic is taken
// against the fitted law; the decision uses the law of the statistic under a
// simple hypothesis when nothing was estimated (or only the boundary
// parameters that maximum likelihood fixes), else the composite-hypothesis
// law of the table "NPCD.xml". Interval and censored samples give an
// interval-valued statistic; minimum-distance estimation reads one of three
// distances chosen by the point type of the statistic options.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Distribution;
class Sample;

// The value (or more) of a statistic that is practically infinite, so that
// every critical value rejects it.
inline constexpr double kGofInfinite = 1e100;

// Logged, whatever the threshold, when the estimation inside a test fails.
inline constexpr char kGofEstimationFailedMessage[] = "Ошибка при оценивании.";

class Criterion_NonparametricGoodnessOfFit : public Criterion_StatisticDistributionBased {
public:
    Criterion_NonparametricGoodnessOfFit();
    ~Criterion_NonparametricGoodnessOfFit() override;

    // The left bound of StatisticValue.
    double Statistic(ParametersSet* request) override;
    // Fits the first law of "DistributionsList" to the sample under test
    // ("SamplesList" at "SampleToTestIndex") by the options' method, then
    // computes StatisticObservation against the fitted law. The fitted law
    // goes to *fittedLaw (owned by the caller), or null when the law had no
    // parameter to estimate. The request leaves the call as it came. A failed
    // estimation, or an empty sample, gives the exact -1e100.
    Observation StatisticValue(ParametersSet* request, Distribution** fittedLaw) override;
    // Minus the distance of the point type (est_subj): 2 optimist, 3
    // pessimist, anything else interval centres; -1e100 without sample, law
    // or options.
    double EstimationObjective(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // SimpleLimitingLaw when no parameter counts as estimated, else the law of
    // "NPCD.xml" for the class name; null without a law in the request.
    Distribution* LimitingLaw(ParametersSet* request) override;

    // The statistic of the request's sample under test against its first law.
    virtual Observation StatisticObservation(ParametersSet* request) = 0;
    // A new law of the statistic under a simple hypothesis; null when the test
    // has none and is decided only by simulation.
    virtual Distribution* SimpleLimitingLaw(ParametersSet* request) = 0;
    // The distances that minimum-distance estimation minimises; smaller is a
    // better fit. The sample must be sorted.
    virtual double DistanceMidpoint(const Sample& sample, const Distribution& law) const = 0;
    virtual double DistanceOptimist(const Sample& sample, const Distribution& law) const = 0;
    virtual double DistancePessimist(const Sample& sample, const Distribution& law) const = 0;

protected:
    // The sample under test and the first law of a request; null when absent.
    static Sample* SampleUnderTest(const ParametersSet& request);
    static Distribution* FirstLaw(const ParametersSet& request);
    // Sets the display texts and category 4 and runs DeclareParameters.
    void SetInfo(const char* name, const char* fullName, const char* note);
};

// Whether the parameter counts as not estimated for the decision: with
// `fixed` set under maximum likelihood, the shift parameters of kinds 64 and
// 128 of a law off the whole line, and the scale of kind 256 on an interval.
int ExemptedParameterCount(const Distribution& law, int fixed, int estimationMethod);
