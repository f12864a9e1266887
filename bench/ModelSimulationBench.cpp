// Cost of simulating a model's data: an AR(4) series of 1000 observations and
// a model of six equations and eight predetermined variables of 100. The
// counter "allocs" is the number of heap allocations per simulation; it must
// not grow with n (nothing is allocated per row).
#include "distributions/D9Normal.h"
#include "models/SEM.h"
#include "models/TSM.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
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

void SetNormalNoise(SEM& m) {
    std::vector<std::unique_ptr<Error>> items;
    for (int i = 0; i < m.EndogenousCount(); ++i) {
        items.push_back(std::make_unique<Error>(D9(), "N", 0));
    }
    m.SetNoiseItems(std::move(items));
    m.SeedNoise(100);
    m.ExogenousGenerator().Seed(100);
}

template <class Simulate>
void Run(benchmark::State& state, Simulate simulate) {
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        simulate();
        allocations = g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
}

// y_t = 0.3 y_(t-1) - 0.2 y_(t-2) + 0.1 y_(t-3) + 0.05 y_(t-4) + u_t, normal noise.
void BM_AutoregressionOrder4(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TSM m;
    for (int p = 0; p < 4; ++p) {
        m.IncreaseOrder();
    }
    m.SetParameters({0.3, -0.2, 0.1, 0.05});
    SetNormalNoise(m);
    Run(state, [&] {
        m.SimulateExogenous(n, nullptr, SEM::Progress::Silent);
        m.SimulateEndogenous(SEM::Progress::Silent);
    });
}
BENCHMARK(BM_AutoregressionOrder4)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with the noise given: the recursion without the normal draws.
void BM_AutoregressionOrder4FromSamples(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TSM m;
    for (int p = 0; p < 4; ++p) {
        m.IncreaseOrder();
    }
    m.SetParameters({0.3, -0.2, 0.1, 0.05});
    std::vector<double> u(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) {
        u[t] = (t * 37 % 101) / 50.0 - 1.0;
    }
    const std::vector<std::span<const double>> noise = {u};
    Run(state, [&] {
        m.SimulateExogenous(n, nullptr, SEM::Progress::Silent);
        m.SimulateEndogenousFromSamples(noise, SEM::Progress::Silent);
    });
}
BENCHMARK(BM_AutoregressionOrder4FromSamples)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Six equations; six exogenous range variables and the lags y[1](t-1),
// y[2](t-1); equation i includes y[i+1], z[i] and one lag.
void BM_SixEquationsEightPredetermined(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SEM m;
    for (int i = 0; i < 6; ++i) {
        m.AddEndogenous();
    }
    for (int j = 0; j < 6; ++j) {
        m.AddExogenousRange(-1.0 - j, 2.0 + j);
    }
    m.AddLaggedEndogenous(1, 1);
    m.AddLaggedEndogenous(1, 2);
    for (int i = 1; i <= 6; ++i) {
        m.SetIncluded(i, i % 6 + 1, true);
        m.SetIncluded(i, 6 + i, true);
        m.SetIncluded(i, 13 + i % 2, true);
    }
    std::vector<double> values;
    for (std::size_t p = 0; p < m.ParameterNames().size(); ++p) {
        values.push_back(p % 3 == 0 ? 0.4 : (p % 3 == 1 ? 1.5 : 0.2));
    }
    m.SetParameters(values);
    SetNormalNoise(m);
    Run(state, [&] {
        m.SimulateExogenous(n, nullptr, SEM::Progress::Silent);
        m.SimulateEndogenous(SEM::Progress::Silent);
    });
}
BENCHMARK(BM_SixEquationsEightPredetermined)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
