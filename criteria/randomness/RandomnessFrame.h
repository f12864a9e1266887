#pragma once
// What the randomness and trend criteria share: their display record and
// declared input, reading the tested sample in recorded order, the standard
// normal limiting law, and the work steps of several statistics (a sorted
// copy, the median, ranks in recorded order).
//
// A sample is read by its records: a record counts once whatever its weight,
// an interval record by its left bound. Nothing here keeps state; the work
// buffers live on the stack up to kInlineValues values, so a statistic of a
// simulated sample of ordinary size allocates nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "criteria/framework/CriterionBase.h"

class Distribution;

namespace randomness {

// The value of a standardised statistic whose variance is not positive.
inline constexpr double kNotStandardised = 1e-100;

// The display text as name, full name and description; category 10; the
// nonparametric flag (1 distribution-free, 0 assumes a normal sample).
void SetUpCriterion(CriterionBase& criterion, const char* title, int nonparametric);
// "SamplesList" = 1: one sample.
void DeclareOneSample(ParametersSet& declared);
// A new standard normal law, Shift(Scale(D9(),1),0) with both wrappers'
// parameters marked estimated, owned by the caller.
Distribution* NewStandardNormal();

inline constexpr std::size_t kInlineValues = 256;

// A work array of n values: on the stack for n up to kInlineValues, on the
// heap above.
template <class T>
class Buffer {
public:
    explicit Buffer(std::size_t n) : data_(inline_) {
        if (n > kInlineValues) {
            heap_.resize(n);
            data_ = heap_.data();
        }
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    T* data() { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    T inline_[kInlineValues];
    std::vector<T> heap_;
    T* data_;
};

// The statistic of the sample of "SamplesList" (at "SampleToTestIndex"):
// its left bounds in stored order handed to statistic(x, n), n >= 1;
// kStatisticNotComputed without a request, a sample or records.
double OnTestedSample(ParametersSet* request, double (*statistic)(const double* x, int n));

// sorted[0..n) = x ascending, values that are not numbers last.
void SortedCopy(const double* x, int n, double* sorted);
// The median of a sorted copy (core/MedianOfSorted.h).
double Median(const double* x, int n);
// rank[i] = the 1-based position of x[i] among the values sorted ascending.
// Equal values take consecutive ranks in recorded order (a stable sort by
// value), values that are not numbers the highest ranks; the ranks are a
// permutation of 1..n.
void RanksInRecordedOrder(const double* x, int n, std::int32_t* rank);

// Sorts the numbers v[0..n) ascending by a stable merge sort without
// data-dependent branches in its merges (random data would make them
// unpredictable), carrying id[] along when it is not null. Returns the number
// of pairs i < j with v[i] > v[j] in the order given. The buffers hold n
// values each.
std::int64_t MergeSortCountingInversions(double* v, std::int32_t* id, int n, double* scratch,
                                         std::int32_t* scratchId);

// Largest minus smallest value, values that are not numbers left out.
double RangeOf(const double* x, int n);

}  // namespace randomness
