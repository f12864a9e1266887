// Top-down merge sort whose halves differ in length by at most one, merged
// from both ends at once ("parity merge"): the front takes the floor(n/2)
// smallest, the back the rest, so neither end reads past its run and the two
// dependency chains overlap; sibling merges go in one loop, four chains. Runs of up to eight are sorted by networks of
// min/max, which compile to minsd/maxsd (conditional moves for the integer
// keys): at n = 100 they replace the two levels of merging that cost the
// most per value.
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
    // The networks of fewest comparators known for five to eight inputs.
    case 5:
        Exchange(a[0], a[3]);
        Exchange(a[1], a[4]);
        Exchange(a[0], a[2]);
        Exchange(a[1], a[3]);
        Exchange(a[0], a[1]);
        Exchange(a[2], a[4]);
        Exchange(a[1], a[2]);
        Exchange(a[3], a[4]);
        Exchange(a[2], a[3]);
        break;
    case 6:
        Exchange(a[0], a[5]);
        Exchange(a[1], a[3]);
        Exchange(a[2], a[4]);
        Exchange(a[1], a[2]);
        Exchange(a[3], a[4]);
        Exchange(a[0], a[3]);
        Exchange(a[2], a[5]);
        Exchange(a[0], a[1]);
        Exchange(a[2], a[3]);
        Exchange(a[4], a[5]);
        Exchange(a[1], a[2]);
        Exchange(a[3], a[4]);
        break;
    case 7:
        Exchange(a[0], a[6]);
        Exchange(a[2], a[3]);
        Exchange(a[4], a[5]);
        Exchange(a[0], a[2]);
        Exchange(a[1], a[4]);
        Exchange(a[3], a[6]);
        Exchange(a[0], a[1]);
        Exchange(a[2], a[5]);
        Exchange(a[3], a[4]);
        Exchange(a[1], a[2]);
        Exchange(a[4], a[6]);
        Exchange(a[2], a[3]);
        Exchange(a[4], a[5]);
        Exchange(a[1], a[2]);
        Exchange(a[3], a[4]);
        Exchange(a[5], a[6]);
        break;
    case 8:
        Exchange(a[0], a[2]);
        Exchange(a[1], a[3]);
        Exchange(a[4], a[6]);
        Exchange(a[5], a[7]);
        Exchange(a[0], a[4]);
        Exchange(a[1], a[5]);
        Exchange(a[2], a[6]);
        Exchange(a[3], a[7]);
        Exchange(a[0], a[1]);
        Exchange(a[2], a[3]);
        Exchange(a[4], a[5]);
        Exchange(a[6], a[7]);
        Exchange(a[2], a[4]);
        Exchange(a[3], a[5]);
        Exchange(a[1], a[4]);
        Exchange(a[3], a[6]);
        Exchange(a[1], a[2]);
        Exchange(a[3], a[4]);
        Exchange(a[5], a[6]);
        break;
    default:
        break;
    }
}

// Merges left[0..nl) and right[0..nr), |nl - nr| <= 1, into out, a step at
// a time, so that two merges can advance in one loop. Signed indices: an
// exhausted run's back index ends at -1.
template <class T>
class ParityMerger {
public:
    ParityMerger(const T* left, std::size_t nl, const T* right, std::size_t nr, T* out)
        : left_(left), right_(right), out_(out), n_(static_cast<std::ptrdiff_t>(nl + nr)),
          hi_l_(static_cast<std::ptrdiff_t>(nl) - 1), hi_r_(static_cast<std::ptrdiff_t>(nr) - 1) {}
    std::ptrdiff_t Steps() const { return n_ / 2; }
    // Output k from the front and n - 1 - k from the back.
    void Step(std::ptrdiff_t k) {
        // Values first, then one comparison each: the selections become
        // minsd and maxsd and the index steps flag arithmetic.
        const T l = left_[lo_l_], r = right_[lo_r_];
        const bool takeRight = r < l;
        out_[k] = takeRight ? r : l;
        lo_r_ += takeRight;
        lo_l_ += !takeRight;
        const T lh = left_[hi_l_], rh = right_[hi_r_];
        const bool takeLeft = rh < lh;
        out_[n_ - 1 - k] = takeLeft ? lh : rh;
        hi_l_ -= takeLeft;
        hi_r_ -= !takeLeft;
    }
    void Finish() {
        if (n_ % 2 != 0)
            out_[n_ / 2] = lo_l_ <= hi_l_ ? left_[lo_l_] : right_[lo_r_];
    }

private:
    const T* left_;
    const T* right_;
    T* out_;
    std::ptrdiff_t n_;
    std::ptrdiff_t lo_l_ = 0, lo_r_ = 0, hi_l_, hi_r_;
};

template <class T>
void ParityMerge(const T* left, std::size_t nl, const T* right, std::size_t nr, T* out) {
    ParityMerger<T> m(left, nl, right, nr, out);
    for (std::ptrdiff_t k = 0; k < m.Steps(); ++k)
        m.Step(k);
    m.Finish();
}

// Two merges in one loop: each step waits on its own comparisons, so the
// four chains of dependent loads overlap.
template <class T>
void ParityMergeTwo(ParityMerger<T> a, ParityMerger<T> b) {
    const std::ptrdiff_t na = a.Steps(), nb = b.Steps();
    std::ptrdiff_t k = 0;
    for (; k < na && k < nb; ++k) {
        a.Step(k);
        b.Step(k);
    }
    for (std::ptrdiff_t j = k; j < na; ++j)
        a.Step(j);
    for (std::ptrdiff_t j = k; j < nb; ++j)
        b.Step(j);
    a.Finish();
    b.Finish();
}

// Sorts a[0..n) into a, or into scratch when intoScratch: the halves are
// sorted into the other array and merged into this one, so that no level
// copies its merge back. Above two runs of networks the quarters are sorted
// into this array and the two halves merged from them together.
template <class T>
void MergeSortInto(T* a, T* scratch, std::size_t n, bool intoScratch) {
    if (n <= 8) {
        SortSmall(a, n);
        if (intoScratch)
            std::memcpy(scratch, a, n * sizeof(T));
        return;
    }
    const std::size_t nl = n / 2, nr = n - nl;
    T* to = intoScratch ? scratch : a;
    T* other = intoScratch ? a : scratch;
    if (nl <= 8) {
        MergeSortInto(a, scratch, nl, !intoScratch);
        MergeSortInto(a + nl, scratch + nl, nr, !intoScratch);
        ParityMerge(other, nl, other + nl, nr, to);
        return;
    }
    const std::size_t q1 = nl / 2, q3 = nr / 2;
    MergeSortInto(a, scratch, q1, intoScratch);
    MergeSortInto(a + q1, scratch + q1, nl - q1, intoScratch);
    MergeSortInto(a + nl, scratch + nl, q3, intoScratch);
    MergeSortInto(a + nl + q3, scratch + nl + q3, nr - q3, intoScratch);
    ParityMergeTwo(ParityMerger<T>(to, q1, to + q1, nl - q1, other),
                   ParityMerger<T>(to + nl, q3, to + nl + q3, nr - q3, other + nl));
    ParityMerge(other, nl, other + nl, nr, to);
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
