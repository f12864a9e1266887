/*
 * Merges the values of several samples into one sorted sample and picks out the ranks that belong
 * to one of them. Pool copies the samples one after another, so a record's number in the pool
 * tells its source. Ranks relies on these consecutive blocks, so the samples' counts must not
 * change between the two calls.
 */
#include "samples/SamplesRanking.h"

#include <cstdint>
#include <limits>

#include "samples/Sample.h"

namespace {

int Records(const Sample* sample) { return sample != nullptr ? sample->Count() : 0; }

}  // namespace

SamplesRanking::SamplesRanking(const std::vector<Sample*>& samples) : samples_(&samples) {}

SamplesRanking::~SamplesRanking() = default;

void SamplesRanking::Pool() {
    pooled_.reset();
    std::int64_t total = 0;
    for (const Sample* sample : *samples_) total += Records(sample);
    // Record numbers are 32-bit; a larger total leaves nothing pooled, and Ranks then returns
    // nullopt.
    if (total > std::numeric_limits<std::int32_t>::max()) return;
    pooled_.reset(CreateExactSample(static_cast<int>(total), "Объединённая выборка"));
    if (pooled_ == nullptr || pooled_->Count() != total) {
        pooled_.reset();
        return;
    }
    int i = 0;
    for (std::size_t j = 0; j < samples_->size(); ++j) {
        const Sample* sample = (*samples_)[j];
        for (int k = 0; k < Records(sample); ++k, ++i) {
            const double x = sample->OrderedXa(k);
            pooled_->xi(i, Observation(static_cast<std::int32_t>(j + 1), x, x, 1));
        }
    }
    pooled_->Sort();
}

std::optional<std::vector<double>> SamplesRanking::Ranks(int j) const {
    if (j < 0 || static_cast<std::size_t>(j) >= samples_->size() || pooled_ == nullptr) return std::nullopt;
    // The pooled records lo .. hi - 1 came from sample j.
    int hi = 0;
    // With counts 3, 2 and 4, sample j = 1 gets hi = 5 and lo = 3, hence records 3 and 4.
    for (int s = 0; s <= j; ++s) hi += Records((*samples_)[static_cast<std::size_t>(s)]);
    const int lo = hi - Records((*samples_)[static_cast<std::size_t>(j)]);
    std::vector<double> ranks;
    ranks.reserve(static_cast<std::size_t>(hi - lo));
    const Sample& pooled = *pooled_;
    ForEachTieGroup(
        static_cast<std::size_t>(pooled.Count()), [&](std::size_t i) { return pooled.OrderedXa(static_cast<int>(i)); },
        [&](std::size_t first, std::size_t last, double rank) {
            for (std::size_t r = first; r <= last; ++r) {
                const int record = pooled.IndexByXa(static_cast<int>(r));
                if (record >= lo && record < hi) ranks.push_back(rank);
            }
        });
    return ranks;
}
