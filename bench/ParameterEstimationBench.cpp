// Cost of one whole estimation from exact values as composite hypotheses
// run it on every simulated sample: the law cloned, then maximum likelihood
// solved directly (no starting values needed), or starting values and the
// direction search (conjugate gradient, exact derivatives). Laws: normal
// (shift and scale), exponential (scale) and two-parameter Weibull (shape
// and scale), shift fixed at 0 for the last two, all solved directly, the
// Weibull law also with the values above 4 censored on the right
// (bench/SimulationPeers.R times survival::survreg on such data). The laws solved
// directly since (log-normal, Laplace, extreme value, gamma, logistic,
// Cauchy) each twice: BM_Fit<law> the whole estimation as it is,
// BM_Search<law> the path it replaced (clone, starting values, direction
// search). bench/DirectEstimation.py times scipy's fits of the same laws at
// the same n as a peer. The counter "allocs" is the number of heap
// allocations per fit; it must not grow with n.
#include "bench/FitSamples.h"
#include "bench/Peers.h"
#include "core/Rng.h"
#include "distributions/Cauchy.h"
#include "distributions/D1Exponential.h"
#include "distributions/D14Weibull.h"
#include "distributions/D15MinExtreme.h"
#include "distributions/D16MaxExtreme.h"
#include "distributions/D19Gamma.h"
#include "distributions/D9Normal.h"
#include "distributions/Laplace.h"
#include "distributions/LnNormal.h"
#include "distributions/Logistic.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GroupingSettings.h"
#include "params/StatOpt.h"
#include "samples/EstimateParameters.h"
#include "samples/Maximizers.h"
#include "samples/Sample.h"
#include "samples/StartingValues.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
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

using benchsupport::Draws;
using benchsupport::MlOptions;

void Fit(benchmark::State& state, Distribution& truth, const Distribution& start, double censoring = 1e100) {
    auto sample = Draws(truth, static_cast<int>(state.range(0)), censoring);
    const StatOpt o = MlOptions();
    const GroupingSettings grouping;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        auto fitted = EstimateLaw(*sample, start, nullptr, o, grouping, false);
        benchmark::DoNotOptimize(fitted.get());
        allocations = g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
}

void BM_FitNormal(benchmark::State& state) {
    DShift truth(new DScale(new D9(), 2, 1), 3, 1);
    DShift start(new DScale(new D9(), 1, 1), 0, 1);
    Fit(state, truth, start);
}

void BM_FitExponential(benchmark::State& state) {
    DShift truth(new DScale(new D1(), 3, 1), 0, 0);
    DShift start(new DScale(new D1(), 1, 1), 0, 0);
    Fit(state, truth, start);
}

void BM_FitWeibull(benchmark::State& state) {
    DShift truth(new DScale(new D14(1.7, 1), 2.5, 1), 0, 0);
    DShift start(new DScale(new D14(1, 1), 1, 1), 0, 0);
    Fit(state, truth, start);
}

void BM_FitWeibullCensored(benchmark::State& state) {
    DShift truth(new DScale(new D14(1.7, 1), 2.5, 1), 0, 0);
    DShift start(new DScale(new D14(1, 1), 1, 1), 0, 0);
    Fit(state, truth, start, 4);
}

// The estimation without the direct solution: what EstimateLaw did before.
void Search(benchmark::State& state, Distribution& truth, const Distribution& start) {
    auto sample = Draws(truth, static_cast<int>(state.range(0)));
    const StatOpt o = MlOptions();
    const GroupingSettings grouping;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        std::unique_ptr<Distribution> fitted(start.Clone());
        StartingValues(*sample, *fitted, grouping);
        benchmark::DoNotOptimize(MaximizeObjective(fitted->GetParameterCount(), *sample, *fitted, nullptr, o));
        allocations = g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
}

// Truth and start of each law solved directly, both parameters estimated
// (the gamma law: shape and scale over a fixed shift 0).
struct LawPair {
    std::unique_ptr<Distribution> truth, start;
};

LawPair LogNormalPair() { return {std::make_unique<LnNormal>(0.5, 1, 0.8, 1), std::make_unique<LnNormal>(0, 1, 1, 1)}; }
LawPair LaplacePair() { return {std::make_unique<Laplace>(2, 1, 1.5, 1), std::make_unique<Laplace>(0, 1, 1, 1)}; }
LawPair ShiftScalePair(Distribution* truth, Distribution* start, double m, double s) {
    return {std::make_unique<DShift>(new DScale(truth, s, 1), m, 1), std::make_unique<DShift>(new DScale(start, 1, 1), 0, 1)};
}
LawPair MaxExtremePair() { return ShiftScalePair(new D16(), new D16(), 1, 2); }
LawPair MinExtremePair() { return ShiftScalePair(new D15(), new D15(), 1, 2); }
LawPair GammaPair() {
    return {std::make_unique<DShift>(new DScale(new D19(2.5, 1), 1.5, 1), 0, 0),
            std::make_unique<DShift>(new DScale(new D19(1, 1), 1, 1), 0, 0)};
}
LawPair LogisticPair() { return {std::make_unique<Logistic>(3, 1, 0.7, 1), std::make_unique<Logistic>(0, 1, 1, 1)}; }
LawPair CauchyPair() { return {std::make_unique<Cauchy>(0, 1, 1, 1), std::make_unique<Cauchy>(0, 1, 1, 1)}; }

template <LawPair (*Make)()>
void BM_Fit(benchmark::State& state) {
    LawPair p = Make();
    Fit(state, *p.truth, *p.start);
}

template <LawPair (*Make)()>
void BM_Search(benchmark::State& state) {
    LawPair p = Make();
    Search(state, *p.truth, *p.start);
}

#define DIRECT_AND_SEARCH(name)                                                                   \
    BENCHMARK(BM_Fit<name##Pair>)->Name("BM_Fit" #name)->Arg(1000)->Unit(benchmark::kMicrosecond); \
    BENCHMARK(BM_Search<name##Pair>)->Name("BM_Search" #name)->Arg(1000)->Unit(benchmark::kMicrosecond)

DIRECT_AND_SEARCH(LogNormal);
DIRECT_AND_SEARCH(Laplace);
DIRECT_AND_SEARCH(MaxExtreme);
DIRECT_AND_SEARCH(MinExtreme);
DIRECT_AND_SEARCH(Gamma);
DIRECT_AND_SEARCH(Logistic);
DIRECT_AND_SEARCH(Cauchy);

BENCHMARK(BM_FitNormal)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitExponential)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitWeibull)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitWeibullCensored)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

// The peers run after the benchmarks, their figures printed below ours.
int main(int argc, char** argv) { return benchsupport::RunWithPeers(argc, argv, {{"/usr/bin/python3", "DirectEstimation.py"}}); }
