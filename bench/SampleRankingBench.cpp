// Pooled ranks of two samples, as a rank test of homogeneity computes them
// for each simulated pair: the merging adapter (one pass) and the pooling
// class (pool and sort, then the ranks of one sample).
#include "samples/RankSampleAdapter.h"
#include "samples/Sample.h"
#include "samples/SamplesRanking.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Two sorted samples of n normal values each, rounded to 0.01 so that
// ties occur.
struct Pair {
    explicit Pair(int n) {
        std::mt19937_64 gen(2026);
        std::normal_distribution<double> normal;
        for (int j = 0; j < 2; ++j) {
            std::vector<Observation> records;
            for (int i = 0; i < n; ++i) {
                const double x = std::round(normal(gen) * 100) / 100;
                records.emplace_back(i + 1, x, x, 1);
            }
            owned.emplace_back(std::make_unique<Sample>(SampleHeader(), records));
            samples.push_back(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<Sample>> owned;
    std::vector<Sample*> samples;
};

void BM_RankSampleAdapterPass(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Pair pair(n);
    RankSampleAdapter adapter(pair.samples);
    for (auto _ : state) {
        adapter.Reset();
        double sum = 0;
        while (!adapter.IsEmpty()) {
            const RankSampleAdapter::RankRes r = adapter.Next();
            if (r.sample == 0) sum += r.rank;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_RankSampleAdapterPass)->Arg(100)->Arg(10000)->Arg(1000000);

void BM_SamplesRankingPoolAndRanks(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Pair pair(n);
    for (auto _ : state) {
        SamplesRanking ranking(pair.samples);
        ranking.Pool();
        benchmark::DoNotOptimize(ranking.Ranks(0));
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_SamplesRankingPoolAndRanks)->Arg(100)->Arg(10000)->Arg(1000000);

}  // namespace
