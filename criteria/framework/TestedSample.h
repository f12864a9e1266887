#pragma once
// How a one-sample criterion finds the sample it tests: the one at
// "SampleToTestIndex" (0 when absent) of "SamplesList". Every function gives
// null without a request or such a sample; the statistic then returns
// kStatisticNotComputed.

class ParametersSet;
class Sample;

Sample* TestedSample(ParametersSet* request);

// Also null for a sample without records, for statistics that read at least
// one.
Sample* TestedSampleWithRecords(ParametersSet* request);

// Also null when the volume differs from the record count, for a statistic
// that uses the weighted mean, the weighted variance or the volume beside
// the record count: its tables are keyed by record counts, so it has no sound
// value on merged records.
Sample* TestedSampleOfUnitWeights(ParametersSet* request);
