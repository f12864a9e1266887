#pragma once
// What the homogeneity criteria share: their display record, the inputs
// they declare, how they read their samples, and the rule by which the
// parametric ones give a law only for normal samples.
//
// A homogeneity criterion holds nothing of its own: everything it computes
// comes from the request of the call, so one object serves several threads.

#include <string>
#include <vector>

#include "criteria/framework/CriterionBase.h"

class Sample;

// The "SamplesList" count a criterion declares: it reads one sample, two, or
// any number.
inline constexpr int kAnySamples = 0;

// The display texts of the normalised member of a pair of rank tests: the
// table member's name followed by these.
inline constexpr char kNormNameSuffix[] = " (Нормированный)";
inline constexpr char kNormNoteSuffix[] = " (Нормир.)";

// Fills the display record.
void SetHomogeneityInfo(CriterionInfo& info, const char* name, const char* fullName, const char* note,
                        int category, int nonparametric);
// The texts of the "Norm" member made from the table member's name.
void SetNormalisedInfo(CriterionInfo& info, const std::string& tableMemberName, int category);

// Declares "SamplesList" with the number of samples read (1, 2 or
// kAnySamples).
void DeclareSamples(ParametersSet& declared, int count);
// Declares "DistributionsList" with the same count, for the parametric
// criteria.
void DeclareLaws(ParametersSet& declared, int count);

// The samples of the request's "SamplesList" in the caller's order; an
// empty list when the request holds none.
const std::vector<Sample*>& RequestSamples(const ParametersSet& request);

// True when every law of "DistributionsList" calls itself "Нормальное" in
// full (shift and scale wrappers answer for the law they wrap); an empty
// list counts as normal, a request without the key does not. The
// parametric limiting-law criteria give no law otherwise.
bool HomogeneityLawsNormal(const ParametersSet& request);

// True when the first sample of the request has more records than the
// second. Statistics that score the first sample alone are tabulated for
// n1 <= n2 only (a table's key ignores the order of the sizes), so they
// refuse the other order rather than be decided on the wrong row.
bool FirstSampleLarger(const ParametersSet& request);

// The left bounds of a sorted sample in ascending order, every record once
// whatever its weight, into out (resized, its storage kept between calls).
void ReadOrderedValues(const Sample& sample, std::vector<double>& out);

// Work arrays of the two-sample statistics, one set per thread, kept
// between calls so that a simulation does not allocate per statistic.
struct PairValues {
    std::vector<double> x, y;
};
PairValues& ThreadPairValues();

// Reads the values of samples a and b into out; false when either is
// missing or has no records.
bool ReadPair(const Sample* a, const Sample* b, PairValues& out);
// The same for entries 0 and 1 of the request's "SamplesList"; false also
// when the list holds fewer than two samples.
bool ReadFirstTwo(const ParametersSet& request, PairValues& out);
