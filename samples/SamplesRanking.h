#pragma once
// Pooled ranks of the observations of several samples, for the rank tests
// of homogeneity of scales. Values closer than 1e-7 to a neighbour in the
// pooled order are tied and share the mean of their ranks; neighbours
// chain, so a tie group may span more than 1e-7. Every record counts once,
// whatever its weight. The samples must be sorted and stay unchanged while
// in use.

#include <memory>
#include <optional>
#include <vector>

class Sample;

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
