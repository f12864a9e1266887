#pragma once
// What the control-chart and sample-characteristic criteria share: reading
// the tested sample, their display record, and the statistics of its
// records.
//
// Every statistic runs over the records, not the volume: a record counts
// once whatever its weight, and an interval record by its left bound. A
// sample a statistic is not defined for (no sample, no records, a spread of
// zero where it divides, a mean of zero under the coefficient of variation)
// gives kStatisticNotComputed, which every decision refuses. Nothing here
// allocates or keeps state, so one criterion object may serve many threads
// at once.

#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestedSample.h"

class Sample;

namespace shewhart {

// The value of a chart that is not drawn for the sample: the median of a
// weighted sample, the individual value of more than one record.
inline constexpr double kNotCharted = 1e100;

// Messages of the failed results of a chart that is not drawn.
inline constexpr char kWeightedSampleMessage[] = "Статистика критерия не определена для выборки с весами наблюдений";
inline constexpr char kNotSingleRecordMessage[] =
    "Статистика критерия определена только для выборки из одного наблюдения";

// The display text as name and description, no full name, category 13,
// distribution-free.
void SetUpCriterion(CriterionBase& criterion, const char* title);
// "SamplesList" = 1: one sample.
void DeclareOneSample(ParametersSet& declared);

// The failed result of a chart that is not drawn for the tested sample, or
// null when it is drawn (or there is no sample, which the decision refuses
// as an uncomputed statistic). Without them the mark kNotCharted would be
// decided like a value and rejected at every level.
TestingResult* RefuseWeightedSample(ParametersSet* request);
TestingResult* RefuseSeveralRecords(ParametersSet* request);

// The statistics below take a sample with at least one record.

// Sum of the left bounds in stored order over the number of records.
double MeanOfRecords(const Sample& sample);
// Of the sorted left bounds; kNotCharted when the volume differs from the
// number of records.
double MedianOfRecords(const Sample& sample);
// The left bound of the first record in stored order.
double FirstRecord(const Sample& sample);
// That of the only record; kNotCharted for more than one.
double IndividualRecord(const Sample& sample);
// Largest minus smallest left bound, by a pass in stored order.
double RangeOfRecords(const Sample& sample);
// With divisor n - 1; not computed for a single record.
double StandardDeviationOfRecords(const Sample& sample);

// The last sorted left bound minus the first.
double SortedRange(const Sample& sample);
// m4 / s^4 and m3 / s^3, central moments and s with divisor n; not computed
// when all values are equal.
double KurtosisOfRecords(const Sample& sample);
double SkewnessOfRecords(const Sample& sample);
// sqrt(sum((x - m)^2 / n)).
double DeviationOfRecords(const Sample& sample);
// sqrt(mean of squares - m^2) / m over the sorted values; not computed for a
// mean of 0.
double VariationOfRecords(const Sample& sample);

}  // namespace shewhart
