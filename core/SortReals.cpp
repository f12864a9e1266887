// Top-down merge sort whose halves differ in length by at most one, merged
// from both ends at once ("parity merge"): the front takes the floor(n/2)
// smallest, the back the rest, so neither end reads past its run and the two
// dependency chains overlap. Runs of up to four are sorted by networks of
// min/max, which compile to minsd/maxsd (conditional moves for the 128-bit
// keys).
#include "core/SortReals.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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

template <class T>
void MergeSort(T* a, T* scratch, std::size_t n) {
    if (n <= 4) {
        SortSmall(a, n);
        return;
    }
    const std::size_t nl = n / 2;
    MergeSort(a, scratch, nl);
    MergeSort(a + nl, scratch + nl, n - nl);
    ParityMerge(a, static_cast<std::ptrdiff_t>(nl), a + nl, static_cast<std::ptrdiff_t>(n - nl), scratch);
    std::memcpy(a, scratch, n * sizeof(T));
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

void SortAscending(SortKey128* a, std::size_t n, SortKey128* scratch) {
    if (n >= 2)
        MergeSort(a, scratch, n);
}
