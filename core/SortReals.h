#pragma once
// Ascending sorts without data-dependent branches, for the small samples of a
// simulation: random data make a comparison sort's branches unpredictable,
// and at n = 100 their misses cost more than the comparisons.
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kBranchlessSortMax = 1024;

// Sorts a[0..n) ascending. Values must be ordered by < (no NaN); equal values
// keep no particular order. n up to kBranchlessSortMax uses scratch on the
// stack and allocates nothing; above it std::sort.
void SortAscending(double* a, std::size_t n);

// Unsigned 128-bit keys, for a sort key with a tie-breaking position in its
// low bits (every key distinct, so the order is total). scratch holds n keys;
// nothing is allocated. From kRadixSortMin keys the sort goes by bytes
// (least significant first), below it by the branch-free merge sort: on
// random keys the radix sort overtakes from about 600.
inline constexpr std::size_t kRadixSortMin = 768;
__extension__ typedef unsigned __int128 SortKey128;
void SortAscending(SortKey128* a, std::size_t n, SortKey128* scratch);

// Unsigned 64-bit keys by the same branch-free merge sort; scratch holds n
// keys. Equal keys keep no particular order.
void SortAscending(std::uint64_t* a, std::size_t n, std::uint64_t* scratch);
