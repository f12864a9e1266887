// Tests of location (and Zhang's Zk) as a simulation of their null laws runs
// them: per iteration two (or three) samples of normal draws are written
// into their records, sorted, and the statistic computed through the
// criterion. BM_DrawAndSortPair is the floor under every figure.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench/SimulatedSampleBench.h"
#include "distributions/D9Normal.h"
#include "params/ScalarParameters.h"

namespace {

constexpr unsigned kSeed = 2026;

void Run(benchmark::State& state, const char* name, int k) {
    // Known means of 0 for the tests that take them.
    const auto means = [k](ParametersSet& set, const CriterionBase&) {
        const auto count = static_cast<std::size_t>(k);
        set.Set(NewParameterVectorDouble(ParamKey::MeanList, new std::vector<double>(count, 0.0)));
    };
    benchsupport::PerRefilledSamples<D9>(state, name, k, kSeed, means);
}

void BM_DrawAndSortPair(benchmark::State& state) { benchsupport::RefillAlone<D9>(state, 2, kSeed); }
BENCHMARK(BM_DrawAndSortPair)->Arg(100);

void BM_MannWhitneyWilcoxon(benchmark::State& s) { Run(s, "Criterion_HomogeneityUMannWhitneyWilcoxon", 2); }
void BM_VanDerWaerdenNorm(benchmark::State& s) { Run(s, "Criterion_HomogeneityVanDerWaerdenNorm", 2); }
void BM_Student(benchmark::State& s) { Run(s, "Criterion_HomogeneityUnknownEqualDispersion", 2); }
void BM_Welch(benchmark::State& s) { Run(s, "Criterion_HomogeneityUnknownDifferentDispersion", 2); }
void BM_KruskalWallis3(benchmark::State& s) { Run(s, "Criterion_HomogeneityKruskalWallis", 3); }
void BM_ZhangZk2(benchmark::State& s) { Run(s, "Criterion_KZhangHomodenZk", 2); }
BENCHMARK(BM_MannWhitneyWilcoxon)->Arg(100);
BENCHMARK(BM_VanDerWaerdenNorm)->Arg(100);
BENCHMARK(BM_Student)->Arg(100);
BENCHMARK(BM_Welch)->Arg(100);
BENCHMARK(BM_KruskalWallis3)->Arg(100);
BENCHMARK(BM_ZhangZk2)->Arg(100);

}  // namespace
