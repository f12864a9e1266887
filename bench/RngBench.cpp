// Throughput of the laws' uniform generator and the cost of skipping ahead.
#include "core/Rng.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace {

// Through the interface, as the laws call it.
void BM_NextInt(benchmark::State& state) {
    std::unique_ptr<RNG> g(RNGFactory::Instance()->CreateObject("RNG_Uniform"));
    g->SetSeed(1001);
    for (auto _ : state) {
        benchmark::DoNotOptimize(g->NextInt());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextInt);

void BM_NextDouble(benchmark::State& state) {
    std::unique_ptr<RNG> g(RNGFactory::Instance()->CreateObject("RNG_Uniform"));
    g->SetSeed(1002);
    for (auto _ : state) {
        benchmark::DoNotOptimize(g->NextDouble());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextDouble);

// Skip(n) from a fresh seed whose checkpoints are already stored: one look-up
// and n mod 10000 draws.
void BM_SkipWithCheckpoint(benchmark::State& state) {
    const auto n = static_cast<std::uint64_t>(state.range(0));
    const std::uint32_t seed = 2000 + static_cast<std::uint32_t>(state.range(0) % 1000);
    RNG_Uniform g;
    g.SetSeed(seed);
    g.Skip(n);  // the first pass stores the checkpoints
    for (auto _ : state) {
        g.SetSeed(seed);
        g.Skip(n);
        benchmark::DoNotOptimize(g.State());
    }
}
BENCHMARK(BM_SkipWithCheckpoint)->Arg(9999)->Arg(25000)->Arg(1000000)->Arg(100005000);

// Skip(n) on a seed nobody has reached before: n draws (storing checkpoints on
// the way). Each iteration takes a new seed.
void BM_SkipWithoutCheckpoint(benchmark::State& state) {
    const auto n = static_cast<std::uint64_t>(state.range(0));
    static std::atomic<std::uint32_t> nextSeed{3000000};
    RNG_Uniform g;
    for (auto _ : state) {
        g.SetSeed(nextSeed++);
        g.Skip(n);
        benchmark::DoNotOptimize(g.State());
    }
}
BENCHMARK(BM_SkipWithoutCheckpoint)->Arg(9999)->Arg(25000)->Arg(1000000);

}  // namespace
