// Top-down merge sort whose halves differ in length by at most one, merged
// from both ends at once ("parity merge"): the front takes the floor(n/2)
// smallest, the back the rest, so neither end reads past its run and the two
// dependency chains overlap. Runs of up to four are sorted by networks of
// min/max, which compile to minsd/maxsd (conditional moves for the 128-bit
// keys).
//
// The 128-bit keys are all distinct, so any correct sort gives the same
// order: long arrays of them go to an LSD radix sort on the bytes that differ
// between keys, linear time and free of data-dependent branches. The double
// overload keeps the merge sort alone: equal doubles (-0 and +0) would come
// out in another order.
#include "core/SortReals.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

template <class T>
inline void Exchange(T& x, T& y) {
    const T lo = x < y ? x : y;
    const T hi = x < y ? y : x;
    x = lo;
    y = hi;
}

template <class T>
void SortSmall(T* a, std::size_t n) {
    switch (n) {
    case 2:
        Exchange(a[0], a[1]);
        break;
    case 3:
        Exchange(a[0], a[1]);
        Exchange(a[1], a[2]);
        Exchange(a[0], a[1]);
        break;
    case 4:
        Exchange(a[0], a[1]);
        Exchange(a[2], a[3]);
        Exchange(a[0], a[2]);
        Exchange(a[1], a[3]);
        Exchange(a[1], a[2]);
        break;
    default:
        break;
    }
}

// Merges left[0..nl) and right[0..nr), |nl - nr| <= 1, into out. Signed
// indices: an exhausted run's back index ends at -1.
template <class T>
void ParityMerge(const T* left, std::ptrdiff_t nl, const T* right, std::ptrdiff_t nr, T* out) {
    const std::ptrdiff_t n = nl + nr;
    const std::ptrdiff_t half = n / 2;
    std::ptrdiff_t lo_l = 0, lo_r = 0, hi_l = nl - 1, hi_r = nr - 1;
    for (std::ptrdiff_t k = 0; k < half; ++k) {
        // Values first, then one comparison each: the selections become
        // minsd and maxsd and the index steps flag arithmetic.
        const T l = left[lo_l], r = right[lo_r];
        const bool takeRight = r < l;
        out[k] = takeRight ? r : l;
        lo_r += takeRight;
        lo_l += !takeRight;
        const T lh = left[hi_l], rh = right[hi_r];
        const bool takeLeft = rh < lh;
        out[n - 1 - k] = takeLeft ? lh : rh;
        hi_l -= takeLeft;
        hi_r -= !takeLeft;
    }
    if (n % 2 != 0)
        out[half] = lo_l <= hi_l ? left[lo_l] : right[lo_r];
}

// Sorts a[0..n) into a, or into scratch when intoScratch: the halves are
// sorted into the other array and merged into this one, so that no level
// copies its merge back.
template <class T>
void MergeSortInto(T* a, T* scratch, std::size_t n, bool intoScratch) {
    if (n <= 4) {
        SortSmall(a, n);
        if (intoScratch)
            std::memcpy(scratch, a, n * sizeof(T));
        return;
    }
    const std::size_t nl = n / 2;
    MergeSortInto(a, scratch, nl, !intoScratch);
    MergeSortInto(a + nl, scratch + nl, n - nl, !intoScratch);
    const T* from = intoScratch ? a : scratch;
    ParityMerge(from, static_cast<std::ptrdiff_t>(nl), from + nl, static_cast<std::ptrdiff_t>(n - nl),
                intoScratch ? scratch : a);
}

template <class T>
void MergeSort(T* a, T* scratch, std::size_t n) {
    MergeSortInto(a, scratch, n, false);
}

// Stable LSD radix sort by bytes, skipping the bytes every key shares. Keys
// whose low 32 bits already ascend (a position tie-breaker in input order)
// skip those bytes as well: each later pass is stable, so that order
// survives as the tie-break.
void RadixSort(SortKey128* a, std::size_t n, SortKey128* scratch) {
    const SortKey128 first = a[0];
    SortKey128 differ = 0;
    bool lowAscends = true;
    std::uint32_t previousLow = static_cast<std::uint32_t>(first);
    for (std::size_t i = 0; i < n; ++i) {
        differ |= a[i] ^ first;
        const auto low = static_cast<std::uint32_t>(a[i]);
        lowAscends &= previousLow <= low;
        previousLow = low;
    }
    const auto* differBytes = reinterpret_cast<const unsigned char*>(&differ);
    unsigned digits[sizeof(SortKey128)];
    unsigned passes = 0;
    for (unsigned d = lowAscends ? 4 : 0; d < sizeof(SortKey128); ++d)
        if (differBytes[d] != 0) digits[passes++] = d;
    std::uint32_t start[sizeof(SortKey128)][256];
    for (unsigned j = 0; j < passes; ++j) std::memset(start[j], 0, sizeof start[j]);
    for (std::size_t i = 0; i < n; ++i) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(a + i);
        for (unsigned j = 0; j < passes; ++j) ++start[j][bytes[digits[j]]];
    }
    SortKey128* from = a;
    SortKey128* to = scratch;
    for (unsigned j = 0; j < passes; ++j) {
        std::uint32_t sum = 0;
        for (std::uint32_t& s : start[j]) {
            const std::uint32_t count = s;
            s = sum;
            sum += count;
        }
        const unsigned d = digits[j];
        for (std::size_t i = 0; i < n; ++i) to[start[j][reinterpret_cast<const unsigned char*>(from + i)[d]]++] = from[i];
        std::swap(from, to);
    }
    if (from != a) std::memcpy(a, from, n * sizeof(SortKey128));
}

} // namespace

void SortAscending(double* a, std::size_t n) {
    if (n < 2)
        return;
    if (n > kBranchlessSortMax) {
        std::sort(a, a + n);
        return;
    }
    double scratch[kBranchlessSortMax];
    MergeSort(a, scratch, n);
}

void SortAscending(std::uint64_t* a, std::size_t n, std::uint64_t* scratch) {
    if (n >= 2)
        MergeSort(a, scratch, n);
}

void SortAscending(SortKey128* a, std::size_t n, SortKey128* scratch) {
    if (n < 2)
        return;
    if (n >= kRadixSortMin)
        RadixSort(a, n, scratch);
    else
        MergeSort(a, scratch, n);
}
