// SortAscending on 128-bit keys built as a sample's index builds them (a
// normal draw's order bits above its 32-bit position), and on the doubles
// themselves; BM_StdSortKeys is std::sort on the same keys. Each iteration
// copies one of many prepared inputs and sorts it; the copy is in the
// figure. A million keys of inputs at least: with a few dozen, the branch
// predictor learns them and a branchy sort of small n looks several times
// faster than it is on fresh data.
//
// Peer figure, same machine: bench/SortKeys.py times numpy's np.sort and
// np.argsort of n normal doubles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/Peers.h"
#include "core/SortReals.h"

namespace {

std::uint64_t OrderBits(double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    return bits ^ ((std::uint64_t(0) - (bits >> 63)) | (std::uint64_t(1) << 63));
}

std::size_t InputCount(std::size_t n) { return std::max<std::size_t>(64, (std::size_t(1) << 20) / n); }

std::vector<std::vector<SortKey128>> Inputs(std::size_t n) {
    std::mt19937_64 gen(17);
    std::normal_distribution<double> normal;
    std::vector<std::vector<SortKey128>> inputs(InputCount(n), std::vector<SortKey128>(n));
    for (auto& keys : inputs)
        for (std::size_t p = 0; p < n; ++p) keys[p] = (SortKey128(OrderBits(normal(gen))) << 32) | p;
    return inputs;
}

template <bool kStd>
void Keys(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto inputs = Inputs(n);
    std::vector<SortKey128> keys(n), scratch(n);
    std::size_t k = 0;
    for (auto _ : state) {
        std::copy(inputs[k].begin(), inputs[k].end(), keys.begin());
        k = (k + 1) % inputs.size();
        if constexpr (kStd)
            std::sort(keys.begin(), keys.end());
        else
            SortAscending(keys.data(), n, scratch.data());
        benchmark::DoNotOptimize(keys.data());
    }
}

void BM_SortKeys(benchmark::State& state) { Keys<false>(state); }
void BM_StdSortKeys(benchmark::State& state) { Keys<true>(state); }

void BM_SortDoubles(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 gen(17);
    std::normal_distribution<double> normal;
    std::vector<std::vector<double>> inputs(InputCount(n), std::vector<double>(n));
    for (auto& x : inputs)
        for (double& v : x) v = normal(gen);
    std::vector<double> x(n);
    std::size_t k = 0;
    for (auto _ : state) {
        std::copy(inputs[k].begin(), inputs[k].end(), x.begin());
        k = (k + 1) % inputs.size();
        SortAscending(x.data(), n);
        benchmark::DoNotOptimize(x.data());
    }
}

} // namespace

#define SIZES ->Arg(20)->Arg(100)->Arg(767)->Arg(1000)->Arg(4095)->Arg(10000)
BENCHMARK(BM_SortKeys) SIZES;
BENCHMARK(BM_StdSortKeys) SIZES;
BENCHMARK(BM_SortDoubles) SIZES;

// The peers run after the benchmarks, their figures printed below ours.
int main(int argc, char** argv) { return benchsupport::RunWithPeers(argc, argv, {{"/usr/bin/python3", "SortKeys.py"}}); }
