#pragma once
// The base of the chi-square goodness-of-fit tests. The sample under test is
// grouped by the request's "GroupingSettings" (a grouped sample keeps its own
// groups: ChiSquareGrouping, samples/Grouping.h), the law's estimated parameters
// are fitted first, and the statistic is a function of the interval counts
// n(i) and the interval probabilities p(i) under the fitted law.
//
// Interval and censored records cannot be placed in one interval for
// certain; the statistic is then the range [smallest, largest] over every
// assignment of counts that the records admit. For statistics that are a sum
// of per-interval terms (no correction) the two ends come from a dynamic
// programme over the cumulative counts, exact and polynomial; with a
// correction the assignments are enumerated up to a limit, beyond which the
// statistic is not computed and a log line says why.

#include <cstdint>
#include <string>

#include "criteria/gof/NonparametricGoodnessOfFit.h"
#include "params/GroupingSettings.h"

class Distribution;
class Sample;
class StatOpt;
struct GroupingResults;

// The value of a statistic that is practically infinite (every critical
// value rejects it).
inline constexpr double kChiSquareInfinite = 1e100;

class Criterion_ChiSquareBase : public Criterion_NonparametricGoodnessOfFit {
public:
    ~Criterion_ChiSquareBase() override;

    // Fits the first law of "DistributionsList" to the sample under test,
    // from the grouped sample or from the observations as the test says, by
    // the options' method (minimum distance: the first criterion of
    // "CriteriaListForEstimation", else this test), and returns the
    // statistic range against the fitted law; the request is not changed. *fittedLaw gets the
    // fitted law (owned by the caller). A failed estimation logs and gives
    // the exact -1e100.
    Observation StatisticValue(ParametersSet* request, Distribution** fittedLaw) override;
    // Minus the smaller end of StatisticObservation (the law in the request).
    double EstimationObjective(ParametersSet* request) override;
    // "SamplesList", "DistributionsList", "StatisticOptions",
    // "SampleToTestIndex" and a default "GroupingSettings" (type 3, 7
    // intervals).
    void DeclareParameters() override;
    // The limiting law is the base's: the simple-hypothesis law also when
    // only exempted boundary parameters are estimated.

    // The statistic range of the request's sample under test against the
    // request's first law as it stands.
    Observation StatisticObservation(ParametersSet* request) override;
    // No distance of the point-type rules: these throw IllegalOperationException.
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
    // The same from its parts; options may be null (no Smirnov transform).
    Observation StatisticRange(const Sample& sample, const Distribution& law, const StatOpt* options,
                               const GroupingSettings& grouping);

    // Hooks of a concrete test.
    virtual bool EstimatesFromGroupedSample() const = 0;
    virtual bool BoundariesFromSample() const = 0;
    // The term of interval i holding n of N observations with probability p.
    // An interval of probability 0 holding observations must give +infinity.
    virtual double CellTerm(int i, std::int64_t n, std::int64_t N, double p) const = 0;
    virtual double CombineCellTerms(double sum, std::int64_t N) const = 0;
    // A correction that depends on the whole assignment; without one the
    // ends come from the dynamic programme.
    virtual bool HasCorrection() const { return false; }
    // 0 on success, -1 when the correction cannot be formed (the statistic is
    // then not computed). The data lives until ReleaseCorrection.
    virtual int PrepareCorrection(const double* p, const GroupingResults& grouping, const Distribution& law,
                                  void** data);
    virtual void ReleaseCorrection(void* data);
    virtual double CorrectionTerm(const std::int64_t* n, int K, std::int64_t N, const double* p,
                                  void* data) const;

    // The largest number of intervals a statistic is formed over; more are
    // refused before anything is allocated. Default 10000.
    static void SetIntervalLimit(int limit);
    static int IntervalLimit();
    // The largest number of assignments enumerated for a statistic with a
    // correction, and the largest number of steps of the dynamic programme.
    // Default 10 million each.
    static void SetAssignmentLimit(std::int64_t limit);
    static std::int64_t AssignmentLimit();

    // The chi-square law with df degrees of freedom, as a shift 0 around a
    // scale 2 around the gamma law of shape df / 2; null when df < 1.
    static Distribution* ChiSquareLaw(int df);

protected:
    Criterion_ChiSquareBase() = default;
    // Sets the display texts and category 4 and declares the inputs; the
    // tests stay listed among the parametric ones.
    void SetInfo(const char* name, const char* fullName, const char* note);
};

// Logged when the statistic of interval data would need more assignments than
// the limit allows.
inline constexpr char kChiSquareTooManyAssignments[] =
    "Слишком много вариантов распределения наблюдений по интервалам: статистика не вычислена.";
// Logged when the grouping asks for more intervals than the limit allows.
inline constexpr char kChiSquareTooManyIntervals[] =
    "Слишком много интервалов группирования: статистика не вычислена.";
// Logged, whatever the threshold, when the estimation inside a test fails.
inline constexpr char kChiSquareEstimationFailed[] = "Ошибка при оценивании.";
