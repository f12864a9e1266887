#pragma once
// Pooled ranks of the observations of several samples, for the rank tests
// of homogeneity of scales. Values closer than 1e-7 to a neighbour in the
// pooled order are tied and share the mean of their ranks; neighbours
// chain, so a tie group may span more than 1e-7. Every record counts once,
// whatever its weight. The samples must be sorted and stay unchanged while
// in use.

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class Sample;

// The tie rule of the pooled ranks, for callers that hold the pooled order
// themselves: over n values in ascending order, value(i) the i-th, calls
// visit(first, last, rank) once for each tie group of positions first ..
// last, rank the mean of the ranks first + 1 .. last + 1.
inline constexpr double kRankTie = 1e-7;
template <class Value, class Visit>
void ForEachTieGroup(std::size_t n, Value value, Visit visit) {
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first;
        double x = value(first);
        while (last + 1 < n) {
            const double next = value(last + 1);
            if (!(std::fabs(next - x) < kRankTie)) break;
            x = next;
            ++last;
        }
        visit(first, last, (static_cast<double>(first) + static_cast<double>(last)) / 2 + 1);
        first = last + 1;
    }
}

class SamplesRanking {
public:
    // Keeps a reference to the caller's vector.
    explicit SamplesRanking(const std::vector<Sample*>& samples);
    ~SamplesRanking();
    SamplesRanking(const SamplesRanking&) = delete;
    SamplesRanking& operator=(const SamplesRanking&) = delete;

    // Builds and sorts the pooled sample; before Ranks.
    void Pool();
    // The pooled ranks of sample j's values in ascending order of those
    // values; none when j is not a sample's number or nothing is pooled.
    std::optional<std::vector<double>> Ranks(int j) const;

    // The pooled exact sample: each value once, its order field the 1-based
    // number of its sample. Null before Pool.
    const Sample* Pooled() const { return pooled_.get(); }

private:
    const std::vector<Sample*>* samples_;
    std::unique_ptr<Sample> pooled_;
};
