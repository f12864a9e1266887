// Pooled ranks of several samples with ties: the pooling class (ties within
// 1e-7, chained) and the merging adapter (exact ties only).

#include "samples/RankSampleAdapter.h"
#include "samples/SamplesRanking.h"
#include "tests/samples/SampleTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

using namespace sampletest;

namespace {

class Samples {
public:
    Samples(std::initializer_list<std::vector<double>> values, std::vector<std::int64_t> weights = {}) {
        for (const auto& v : values) {
            owned_.emplace_back(new Sample(HeaderOfType(SampleType::Exact),
                                           ExactRecords(v, owned_.empty() ? weights : std::vector<std::int64_t>{})));
            pointers.push_back(owned_.back().get());
        }
    }
    std::vector<Sample*> pointers;

private:
    std::vector<std::unique_ptr<Sample>> owned_;
};

using Handed = std::vector<std::tuple<double, int, int>>;  // rank, sample, position

Handed Drain(RankSampleAdapter& adapter) {
    Handed out;
    adapter.Reset();
    while (!adapter.IsEmpty()) {
        const RankSampleAdapter::RankRes r = adapter.Next();
        out.emplace_back(r.rank, r.sample, r.position);
    }
    return out;
}

std::vector<double> RanksOf(const Samples& s, int j) {
    SamplesRanking ranking(s.pointers);
    ranking.Pool();
    return ranking.Ranks(j).value();
}

TEST(SamplesRanking, AgainstRankdata) {
    // scipy.stats.rankdata(A + B + C) (method 'average'), R rank(c(A, B, C))
    // agrees: A 2 5 5 8 11, B 1 5 8 10, C 3 8 12.
    const Samples s({{7.1, 3.4, 1.2, 5.0, 3.4}, {6.2, 0.5, 5.0, 3.4}, {9.9, 2.0, 5.0}});
    SamplesRanking ranking(s.pointers);
    ranking.Pool();
    EXPECT_EQ(ranking.Ranks(0).value(), (std::vector<double>{2, 5, 5, 8, 11}));
    EXPECT_EQ(ranking.Ranks(1).value(), (std::vector<double>{1, 5, 8, 10}));
    EXPECT_EQ(ranking.Ranks(2).value(), (std::vector<double>{3, 8, 12}));
    EXPECT_FALSE(ranking.Ranks(-1).has_value());
    EXPECT_FALSE(ranking.Ranks(3).has_value());
    EXPECT_EQ(ranking.Pooled()->Header().Title(), "Объединённая выборка");

    RankSampleAdapter adapter(s.pointers);
    std::vector<std::vector<double>> byAdapter(3);
    for (const auto& [rank, sample, position] : Drain(adapter)) {
        EXPECT_EQ(static_cast<int>(byAdapter[sample].size()), position);
        byAdapter[sample].push_back(rank);
    }
    EXPECT_EQ(byAdapter[0], ranking.Ranks(0).value());
    EXPECT_EQ(byAdapter[2], ranking.Ranks(2).value());
    // a second pass gives the same
    EXPECT_EQ(Drain(adapter), Drain(adapter));
}

TEST(SamplesRanking, MannWhitneySum) {
    // A against B alone: rank sum of A 25.5, U = 25.5 - 15 = 10.5 as
    // scipy.stats.mannwhitneyu(A, B).statistic and R wilcox.test(A, B)$statistic.
    const Samples s({{1.2, 3.4, 3.4, 5.0, 7.1}, {0.5, 3.4, 5.0, 6.2}});
    RankSampleAdapter adapter(s.pointers);
    double sum = 0;
    for (const auto& [rank, sample, position] : Drain(adapter))
        if (sample == 0) sum += rank;
    EXPECT_EQ(sum - 5 * 6 / 2, 10.5);
}

TEST(SamplesRanking, TiesAndWeights) {
    {
        const Samples s({{1, 3}, {2, 3}});
        RankSampleAdapter adapter(s.pointers);
        EXPECT_EQ(Drain(adapter), (Handed{{1, 0, 0}, {2, 1, 0}, {3.5, 0, 1}, {3.5, 1, 1}}));
    }
    {
        // sample 1's 3 is queued before sample 0's
        const Samples s({{1, 3}, {3}});
        RankSampleAdapter adapter(s.pointers);
        EXPECT_EQ(Drain(adapter), (Handed{{1, 0, 0}, {2.5, 1, 0}, {2.5, 0, 1}}));
        EXPECT_EQ(RanksOf(s, 1), (std::vector<double>{2.5}));
    }
    {
        // within 1e-7 ties only for the pooling class
        const Samples s({{1.0}, {1.00000005}});
        EXPECT_EQ(RanksOf(s, 0), (std::vector<double>{1.5}));
        RankSampleAdapter adapter(s.pointers);
        EXPECT_EQ(Drain(adapter), (Handed{{1, 0, 0}, {2, 1, 0}}));
    }
    // neighbours closer than 1e-7 chain
    EXPECT_EQ(RanksOf(Samples({{0, 0.00000006, 0.00000012}}), 0), (std::vector<double>{2, 2, 2}));
    {
        const Samples s({{7, 7, 7}});
        EXPECT_EQ(RanksOf(s, 0), (std::vector<double>{2, 2, 2}));
        RankSampleAdapter adapter(s.pointers);
        EXPECT_EQ(Drain(adapter), (Handed{{2, 0, 0}, {2, 0, 1}, {2, 0, 2}}));
    }
    {
        // a record of weight 5 counts once
        const Samples s({{4, 1}, {2}}, {5, 1});
        EXPECT_EQ(RanksOf(s, 0), (std::vector<double>{1, 3}));
        RankSampleAdapter adapter(s.pointers);
        EXPECT_EQ(Drain(adapter), (Handed{{1, 0, 0}, {2, 1, 0}, {3, 0, 1}}));
    }
    // nothing pooled, an empty sample, nothing left to hand out
    const Samples s({{}, {1}});
    SamplesRanking ranking(s.pointers);
    EXPECT_FALSE(ranking.Ranks(0).has_value());
    ranking.Pool();
    EXPECT_TRUE(ranking.Ranks(0).value().empty());
    RankSampleAdapter adapter(s.pointers);
    EXPECT_EQ(Drain(adapter), (Handed{{1, 1, 0}}));
    EXPECT_EQ(adapter.Next().sample, -1);
}

}  // namespace
