#include "criteria/randomness/RandomnessFrame.h"

#include <algorithm>
#include <cmath>

#include "core/MedianOfSorted.h"
#include "criteria/framework/TestedSample.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

namespace randomness {

void SetUpCriterion(CriterionBase& criterion, const char* title, int nonparametric) {
    criterion.info.name = title;
    criterion.info.filename = title;
    criterion.info.note = title;
    criterion.info.group = kCategoryTrendAndRandomness;
    criterion.info.nonparametric = nonparametric;
}

void DeclareOneSample(ParametersSet& declared) { declared.Set(NewParameterInt(ParamKey::SamplesList, 1)); }

Distribution* NewStandardNormal() { return new DShift(new DScale(new D9(), 1.0, 1), 0.0, 1); }

double OnTestedSample(ParametersSet* request, double (*statistic)(const double* x, int n)) {
    const Sample* sample = TestedSampleWithRecords(request);
    if (sample == nullptr) return kStatisticNotComputed;
    const int n = sample->Count();
    Buffer<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) x[i] = sample->xa(i);
    return statistic(x.data(), n);
}

void SortedCopy(const double* x, int n, double* sorted) {
    std::copy(x, x + n, sorted);
    SortReals(sorted, 0, n - 1);  // values that are not numbers go last
}

double Median(const double* x, int n) {
    Buffer<double> sorted(static_cast<std::size_t>(n));
    SortedCopy(x, n, sorted.data());
    return MedianOfSorted(sorted.data(), static_cast<std::size_t>(n));
}

namespace {

// A stable merge sort without data-dependent branches, after the sort of
// core/SortReals.cpp: halves differing in length by at most one are merged
// from both ends at once, the front taking the floor(n/2) smallest and the
// back the rest, so that the two dependency chains overlap. Equal values
// leave from the left run at the front and from the right run at the back,
// which keeps the order of equal values. Inversions are counted once per
// value of the right run: taken at the front, it is exceeded by the left
// values still waiting there; taken at the back, by the left values already
// placed behind it.
// The selections are written as min, max and masks: a conditional that
// also feeds the count would be compiled to a branch.
inline std::int32_t Select(bool second, std::int32_t first, std::int32_t other) {
    return first ^ ((first ^ other) & -static_cast<std::int32_t>(second));
}

template <bool kWithId>
inline void ExchangeAdjacent(double* v, std::int32_t* id, int a, std::int64_t& inversions) {
    const double x = v[a], y = v[a + 1];
    const bool swap = y < x;
    v[a] = std::min(x, y);
    v[a + 1] = std::max(y, x);
    if constexpr (kWithId) {
        const std::int32_t p = id[a], q = id[a + 1];
        id[a] = Select(swap, p, q);
        id[a + 1] = Select(swap, q, p);
    }
    inversions += swap;
}

template <bool kWithId>
std::int64_t ParityMerge(const double* lv, const std::int32_t* lid, std::ptrdiff_t nl, const double* rv,
                         const std::int32_t* rid, std::ptrdiff_t nr, double* out, std::int32_t* outId) {
    const std::ptrdiff_t n = nl + nr, half = n / 2;
    std::ptrdiff_t loL = 0, loR = 0, hiL = nl - 1, hiR = nr - 1;
    std::int64_t inversions = 0;
    for (std::ptrdiff_t k = 0; k < half; ++k) {
        const double l = lv[loL], r = rv[loR];
        const bool takeRight = r < l;
        out[k] = std::min(l, r);
        if constexpr (kWithId) outId[k] = Select(takeRight, lid[loL], rid[loR]);
        inversions += (nl - loL) & -static_cast<std::ptrdiff_t>(takeRight);
        loR += takeRight;
        loL += !takeRight;
        const double lh = lv[hiL], rh = rv[hiR];
        const bool takeLeft = rh < lh;
        out[n - 1 - k] = std::max(rh, lh);
        if constexpr (kWithId) outId[n - 1 - k] = Select(takeLeft, rid[hiR], lid[hiL]);
        inversions += (nl - 1 - hiL) & -static_cast<std::ptrdiff_t>(!takeLeft);
        hiL -= takeLeft;
        hiR -= !takeLeft;
    }
    if (n % 2 != 0) {
        if (loL <= hiL) {
            out[half] = lv[loL];
            if constexpr (kWithId) outId[half] = lid[loL];
        } else {
            out[half] = rv[loR];
            if constexpr (kWithId) outId[half] = rid[loR];
            inversions += nl - loL;
        }
    }
    return inversions;
}

template <bool kWithId>
std::int64_t MergeSort(double* v, std::int32_t* id, int n, double* scratch, std::int32_t* scratchId) {
    std::int64_t inversions = 0;
    if (n <= 3) {
        // Adjacent exchanges keep equal values in order and fix one
        // inversion each.
        if (n >= 2) ExchangeAdjacent<kWithId>(v, id, 0, inversions);
        if (n == 3) {
            ExchangeAdjacent<kWithId>(v, id, 1, inversions);
            ExchangeAdjacent<kWithId>(v, id, 0, inversions);
        }
        return inversions;
    }
    const int nl = n / 2;
    inversions += MergeSort<kWithId>(v, id, nl, scratch, scratchId);
    inversions += MergeSort<kWithId>(v + nl, kWithId ? id + nl : nullptr, n - nl, scratch + nl,
                                     kWithId ? scratchId + nl : nullptr);
    inversions += ParityMerge<kWithId>(v, id, nl, v + nl, kWithId ? id + nl : nullptr, n - nl, scratch, scratchId);
    std::copy(scratch, scratch + n, v);
    if constexpr (kWithId) std::copy(scratchId, scratchId + n, id);
    return inversions;
}

}  // namespace

std::int64_t MergeSortCountingInversions(double* v, std::int32_t* id, int n, double* scratch,
                                         std::int32_t* scratchId) {
    return id != nullptr ? MergeSort<true>(v, id, n, scratch, scratchId)
                         : MergeSort<false>(v, nullptr, n, scratch, nullptr);
}

void RanksInRecordedOrder(const double* x, int n, std::int32_t* rank) {
    // Numbers first in recorded order, sorted stably; then the values that
    // are not numbers, in recorded order.
    Buffer<double> v(static_cast<std::size_t>(n)), scratch(static_cast<std::size_t>(n));
    Buffer<std::int32_t> id(static_cast<std::size_t>(n)), scratchId(static_cast<std::size_t>(n));
    int numbers = 0;
    for (int i = 0; i < n; ++i) {
        if (!std::isnan(x[i])) {
            v[numbers] = x[i];
            id[numbers++] = i;
        }
    }
    MergeSortCountingInversions(v.data(), id.data(), numbers, scratch.data(), scratchId.data());
    for (int p = 0; p < numbers; ++p) rank[id[p]] = p + 1;
    int next = numbers;
    for (int i = 0; i < n; ++i)
        if (std::isnan(x[i])) rank[i] = ++next;
}

double RangeOf(const double* x, int n) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int i = 0; i < n; ++i) {
        lo = std::fmin(lo, x[i]);
        hi = std::fmax(hi, x[i]);
    }
    return hi >= lo ? hi - lo : 0.0;
}

}  // namespace randomness
