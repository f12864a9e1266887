#pragma once
// What the parametric tests of scale share: the moments of every sample of
// a request, the one-way analysis of variance of per-record values, Levene's
// statistic with its three centres, and the F law. Work arrays are kept per
// thread, so a simulation does not allocate per statistic.

#include <cstddef>
#include <span>
#include <vector>

#include "criteria/homogeneity/LocationStatistics.h"
#include "params/ParametersSet.h"

class Distribution;
class Sample;

// The moments of every sample of the request's "SamplesList", in list order,
// into out (storage kept between calls). False when the list is empty or a
// sample is missing or holds fewer than minRecords records.
bool ReadMoments(const ParametersSet& request, int minRecords, std::vector<RecordMoments>& out);
std::vector<RecordMoments>& ThreadMoments();

// Values of k groups laid end to end: group j ends before ends[j].
struct GroupedValues {
    std::vector<double> values;
    std::vector<std::size_t> ends;
    void Clear() {
        values.clear();
        ends.clear();
    }
    void EndGroup() { ends.push_back(values.size()); }
};
GroupedValues& ThreadGroups();

// Fisher's F of the one-way analysis of variance of the groups:
// (B / (k - 1)) / (W / (N - k)). -1e100 for fewer than two groups, no more
// values than groups, or W = 0.
double OneWayAnovaF(const GroupedValues& groups);

// Levene's statistic: the one-way analysis of variance of the absolute
// deviations of every record from a centre of its sample, with (N - k) /
// (k - 1) a real quotient. The trimmed mean cuts floor(t) sorted values at
// each end and divides by n - 2t; t must satisfy 0 <= t and 2t < n in every
// sample. -1e100 when it does not, for fewer than two samples, an empty one,
// or deviations that do not vary within the samples.
enum class LeveneCentre { Mean, Median, TrimmedMean };
double LeveneStatistic(const ParametersSet& request, LeveneCentre centre, double trim = 0);

// Fisher's F law with nu1 and nu2 degrees of freedom: a shift by 0 over a
// scale of nu2 / nu1 over the beta law of the second kind with shapes nu1 / 2
// and nu2 / 2, every parameter fixed. Null unless both are positive.
Distribution* NewFisherLaw(double nu1, double nu2);

// Layard's statistic: the spread of the logarithms of the sample variances
// about their mean weighted by n_i - 1, over tau = kurtosis + 2 (the excess
// kurtosis estimated as the size-weighted mean of the samples' kurtoses, or
// pooled over all samples). -1e100 for no samples, one of fewer than two
// records or without spread, or tau = 0.
double LayardStatistic(const ParametersSet& request, bool pooledKurtosis);

// The Overall-Woodward Z-variance statistic sum Z_i^2 / (k - 1), with the
// coefficient c_i = 1 / n_i + 2, or, modified, from the mean kurtosis of the
// samples. -1e100 for fewer than two samples, one of fewer than two records
// (three and some spread each when modified), no degrees of freedom left, or
// no spread at all.
double ZVarianceStatistic(const ParametersSet& request, bool modified);

// The chi-square law with k - 1 degrees of freedom divided by k - 1: a scale
// of 2 / (k - 1) over the gamma law of shape (k - 1) / 2. Null for k < 2.
Distribution* NewChiSquareOverDfLaw(double k);

// A sample's range as its header keeps it (upper less lower bound): false
// for a missing sample, one of fewer than two records, or an infinite bound
// (a censored record).
bool HeaderRange(const Sample* sample, double& range);
// The range of a sample's left bounds by its ascending order: false for a
// missing sample or one of fewer than two records.
bool OrderedRange(const Sample* sample, double& range);
