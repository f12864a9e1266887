/*
 * Merges the sorted samples through one ordered queue and ranks the pooled values as they come
 * out. Reset loads the first run of equal values of each sample. Next takes the front record,
 * ranks its tie group if that is still to do, and has Load refill the queue once that sample's run
 * is used up.
 */
#include "samples/RankSampleAdapter.h"

#include <iterator>

#include "samples/Sample.h"

RankSampleAdapter::RankSampleAdapter(const std::vector<Sample*>& samples)
    : samples_(&samples), positions_(samples.size(), 0), pending_(samples.size(), 0) {}

void RankSampleAdapter::Reset() {
    nextRank_ = 1;
    queue_.clear();
    positions_.assign(samples_->size(), 0);
    pending_.assign(samples_->size(), 0);
    for (std::size_t i = 0; i < samples_->size(); ++i) Load(i);
}

// Queues the next run of equal values of sample i.
void RankSampleAdapter::Load(std::size_t i) {
    const Sample* sample = (*samples_)[i];
    if (sample == nullptr) return;
    const std::int32_t n = sample->Count();
    std::int32_t& p = positions_[i];
    if (p >= n) return;
    do {
        queue_.emplace(sample->OrderedXa(p), RankRes{0, static_cast<std::int32_t>(i), p});
        ++p;
        ++pending_[i];
    } while (p < n && sample->OrderedXa(p) == sample->OrderedXa(p - 1));
}

RankSampleAdapter::RankRes RankSampleAdapter::Next() {
    if (queue_.empty()) return RankRes{};
    const auto b = queue_.begin();
    if (b->second.rank == 0) {
        // Every value equal to the smallest is queued now: the whole tie
        // group is ranked at once.
        auto end = std::next(b);
        std::uint64_t e = 1;
        while (end != queue_.end() && end->first == b->first) {
            ++end;
            ++e;
        }
        // Mean of the ranks the group covers: with nextRank_ 3 and e 2, (6 + 2 - 1) / 2 = 3.5, and
        // the next group starts at 5.
        const double rank = (2.0 * static_cast<double>(nextRank_) + static_cast<double>(e) - 1) / 2;
        for (auto it = b; it != end; ++it) it->second.rank = rank;
        nextRank_ += e;
    }
    const RankRes result = b->second;
    queue_.erase(b);
    const std::size_t i = static_cast<std::size_t>(result.sample);
    // Refilling waits for the run's last record, so a newly queued value never equals one already
    // ranked.
    if (--pending_[i] == 0) Load(i);
    return result;
}
