// Cost of maximum-likelihood estimation of a normal law's shift and scale
// from n exact values, by the direction search with exact and with numeric
// derivatives, and of one log-likelihood evaluation. The counter "allocs" is
// the number of heap allocations per fit or evaluation; it must not grow
// with n (nothing is allocated per value).
#include "core/Rng.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/StatOpt.h"
#include "samples/EstimationObjectives.h"
#include "samples/Maximizers.h"
#include "samples/Sample.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// The replacements pair malloc with free themselves; the compiler sees only
// operator new meeting free once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::unique_ptr<Sample> NormalSample(int n) {
    D9 law;
    law.GetRNG().SetSeed(7);
    std::vector<Observation> records;
    for (int i = 0; i < n; ++i) {
        const double x = 3 + 2 * law.Random();
        records.emplace_back(i + 1, x, x, 1);
    }
    SampleHeader header;
    header.SetTitle("N");
    header.type = 0;
    auto sample = std::make_unique<Sample>(header, records);
    sample->RefreshBoundsFromData();
    return sample;
}

StatOpt Options(int approx) {
    StatOpt o;
    o.est_meth = 0;
    o.est_subj = 0;
    o.approx = approx;
    o.search = 4;
    o.eps = 1e-11;
    o.epsf = 1e-11;
    return o;
}

template <class Work>
void Run(benchmark::State& state, Work work) {
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        work();
        allocations = g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
}

void Fit(benchmark::State& state, int approx) {
    auto sample = NormalSample(static_cast<int>(state.range(0)));
    DShift law(new DScale(new D9(), 1, 1), 0, 1);
    const StatOpt o = Options(approx);
    Run(state, [&] {
        law.SetParameter(0, 1);
        law.SetParameter(1, 0);
        benchmark::DoNotOptimize(MaximizeObjective(2, *sample, law, nullptr, o));
    });
}

void BM_NormalFitExactDerivatives(benchmark::State& state) { Fit(state, 0); }
void BM_NormalFitNumericDerivatives(benchmark::State& state) { Fit(state, 1); }

void BM_LogLikelihood(benchmark::State& state) {
    auto sample = NormalSample(static_cast<int>(state.range(0)));
    DShift law(new DScale(new D9(), 2, 1), 3, 1);
    const StatOpt o = Options(0);
    Run(state, [&] { benchmark::DoNotOptimize(LogLikelihood(*sample, law, o)); });
}

BENCHMARK(BM_NormalFitExactDerivatives)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalFitNumericDerivatives)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogLikelihood)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
