// Random values, distribution functions and the core of a goodness-of-fit
// simulation (a sample drawn, sorted and put through the law's checked
// distribution function) for the standard laws.
#include "core/Rng.h"
#include "core/SortReals.h"
#include "distributions/D0Uniform.h"
#include "distributions/D1Exponential.h"
#include "distributions/D12Cauchy.h"
#include "distributions/D13Logistic.h"
#include "distributions/D15MinExtreme.h"
#include "distributions/D16MaxExtreme.h"
#include "distributions/D2HalfNormal.h"
#include "distributions/D30Sine.h"
#include "distributions/D31Quadratic.h"
#include "distributions/D3Rayleigh.h"
#include "distributions/D4Maxwell.h"
#include "distributions/D8Laplace.h"
#include "distributions/D9Normal.h"
#include "distributions/Guarded.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Through the base class, as the simulation calls it.
template <class Law>
void BM_Random(benchmark::State& state)
{
    Law law;
    Distribution& d = law;
    d.GetRNG().SetSeed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Random());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Random<D0>);
BENCHMARK(BM_Random<D1>);
BENCHMARK(BM_Random<D9>);
BENCHMARK(BM_Random<D2>);
BENCHMARK(BM_Random<D3>);
BENCHMARK(BM_Random<D4>);
BENCHMARK(BM_Random<D8>);
BENCHMARK(BM_Random<D12>);
BENCHMARK(BM_Random<D13>);
BENCHMARK(BM_Random<D15>);
BENCHMARK(BM_Random<D16>);
BENCHMARK(BM_Random<D30>);
BENCHMARK(BM_Random<D31>);

// The same draws inverted by the base class's bracketing and Newton search,
// which every law used before it had a direct quantile.
template <class Law>
void BM_RandomByNumericInversion(benchmark::State& state)
{
    Law law;
    law.GetRNG().SetSeed(1);
    for (auto _ : state) {
        long double u = law.GetRNG().NextDouble();
        if (u <= 0)
            u = 1.0L / 4294967296.0L;
        benchmark::DoNotOptimize(law.Distribution::Quantile(static_cast<double>(u)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomByNumericInversion<D9>);
BENCHMARK(BM_RandomByNumericInversion<D4>);
BENCHMARK(BM_RandomByNumericInversion<D12>);

// Plain against checked evaluation at points spread over the bulk of the
// normal law.
std::vector<double> Points()
{
    std::vector<double> x(1024);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = -4 + 8.0 * static_cast<double>(i) / static_cast<double>(x.size());
    return x;
}

void BM_NormalCdf(benchmark::State& state)
{
    const D9 law;
    const Distribution& d = law;
    const std::vector<double> x = Points();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Cdf(x[i++ & 1023]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalCdf);

void BM_NormalCheckedCdf(benchmark::State& state)
{
    const D9 law;
    const Distribution& d = law;
    const std::vector<double> x = Points();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.CheckedCdf(x[i++ & 1023]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalCheckedCdf);

void BM_NormalDensity(benchmark::State& state)
{
    const D9 law;
    const Distribution& d = law;
    const std::vector<double> x = Points();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Density(x[i++ & 1023]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalDensity);

void BM_NormalCheckedDensity(benchmark::State& state)
{
    const D9 law;
    const Distribution& d = law;
    const std::vector<double> x = Points();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.CheckedDensity(x[i++ & 1023]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalCheckedDensity);

// A guarded formula (the form the laws that answer a fixed value for a
// floating-point fault use), strict and with a range, against the bare one.
void BM_FormulaBare(benchmark::State& state)
{
    const std::vector<double> x = Points();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::exp(-0.5 * x[i++ & 1023]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormulaBare);

void BM_FormulaGuarded(benchmark::State& state)
{
    const std::vector<double> x = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const double v = x[i++ & 1023];
        benchmark::DoNotOptimize(fpguard::Guarded([v] { return std::exp(-0.5 * v); }, 0.0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormulaGuarded);

void BM_FormulaGuardedInRange(benchmark::State& state)
{
    const std::vector<double> x = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const double v = x[i++ & 1023];
        benchmark::DoNotOptimize(fpguard::GuardedInRange([v] { return std::exp(-0.5 * v); }, 0.0, 1e300, 0.0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormulaGuardedInRange);

// One simulated sample of n normal values, sorted, with the checked
// distribution function at each order statistic.
void BM_NormalSampleSortedCdf(benchmark::State& state)
{
    D9 law;
    Distribution& d = law;
    d.GetRNG().SetSeed(3);
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> x(n), u(n);
    for (auto _ : state) {
        for (double& v : x)
            v = d.Random();
        SortAscending(x.data(), n);
        for (std::size_t i = 0; i < n; ++i)
            u[i] = d.CheckedCdf(x[i]);
        benchmark::DoNotOptimize(u.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalSampleSortedCdf)->Arg(100)->Arg(1000);

// The sorting alone, on freshly drawn samples (a sort of the same few
// samples over and over lets the branch predictor learn them): the draws are
// timed too and subtracted by the draws-only run.
template <bool branchFree>
void BM_NormalSampleDrawSort(benchmark::State& state)
{
    D9 law;
    law.GetRNG().SetSeed(3);
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> x(n);
    for (auto _ : state) {
        for (double& v : x)
            v = law.Random();
        if (branchFree)
            SortAscending(x.data(), n);
        else
            std::sort(x.begin(), x.end());
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalSampleDrawSort<true>)->Arg(100);
BENCHMARK(BM_NormalSampleDrawSort<false>)->Arg(100);

void BM_NormalSampleDrawOnly(benchmark::State& state)
{
    D9 law;
    law.GetRNG().SetSeed(3);
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> x(n);
    for (auto _ : state) {
        for (double& v : x)
            v = law.Random();
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalSampleDrawOnly)->Arg(100);

} // namespace
