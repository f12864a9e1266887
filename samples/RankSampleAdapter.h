#pragma once
// The pooled observations of several samples one at a time in ascending
// order, each with its pooled rank, its sample and its position there, for
// the rank tests of homogeneity of laws. Only exactly equal values are
// tied; tied values share the mean of their ranks. Every record counts
// once, whatever its weight.
//
// A k-way merge: the queue holds, for each sample, only its values equal to
// its smallest value not yet handed out, so it stays small whatever the
// sizes; its nodes come from a pool that the adapter keeps, so a pass does
// not allocate per value once the pool has grown. The samples must be
// sorted and stay unchanged while in use.

#include <cstdint>
#include <map>
#include <memory_resource>
#include <vector>

class Sample;

class RankSampleAdapter {
public:
    struct RankRes {
        double rank = 0;            // 0 until ranked
        std::int32_t sample = -1;   // 0-based number of the sample
        std::int32_t position = -1; // 0-based position in that sample's left-bound order
    };

    // Keeps a reference to the caller's vector.
    explicit RankSampleAdapter(const std::vector<Sample*>& samples);
    RankSampleAdapter(const RankSampleAdapter&) = delete;
    RankSampleAdapter& operator=(const RankSampleAdapter&) = delete;

    // Starts a pass; before the first Next.
    void Reset();
    // The smallest value left; among equal values the one queued first. A
    // record of sample -1 when nothing is left.
    RankRes Next();
    bool IsEmpty() const { return queue_.empty(); }

private:
    // Values that are not numbers come after every number.
    struct ValueOrder {
        bool operator()(double a, double b) const { return a < b || (a == a && b != b); }
    };

    void Load(std::size_t i);

    const std::vector<Sample*>* samples_;
    std::uint64_t nextRank_ = 1;
    std::vector<std::int32_t> positions_;
    std::vector<std::uint32_t> pending_;
    std::pmr::unsynchronized_pool_resource pool_;
    std::pmr::multimap<double, RankRes, ValueOrder> queue_{&pool_};
};
