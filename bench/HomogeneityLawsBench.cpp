// Tests of homogeneity of laws as a simulation of their null laws runs them:
// per iteration two (or three) samples of normal draws are written into
// their records, sorted, and the statistic computed through the criterion.
#include <benchmark/benchmark.h>

#include "bench/SimulatedSampleBench.h"
#include "distributions/D9Normal.h"

namespace {

constexpr unsigned kSeed = 2026;

void Run(benchmark::State& state, const char* name, int k) {
    benchsupport::PerRefilledSamples<D9>(state, name, k, kSeed);
}

// The statistic alone, on samples drawn once.
void RunStatistic(benchmark::State& state, const char* name, int k) {
    benchsupport::StatisticOnRefilled<D9>(state, name, k, kSeed);
}

// Draws and sorts alone, the floor under every figure below.
void BM_DrawAndSortPair(benchmark::State& state) { benchsupport::RefillAlone<D9>(state, 2, kSeed); }
BENCHMARK(BM_DrawAndSortPair)->Arg(100);

void BM_Smirnov(benchmark::State& s) { Run(s, "Criterion_HomogeneitySmirnov", 2); }
void BM_LehmannRosenblatt(benchmark::State& s) { Run(s, "Criterion_HomogeneityLehmannRosenblatt", 2); }
void BM_AndersonDarlingPettitt(benchmark::State& s) { Run(s, "Criterion_HomogeneityAndersonDarling", 2); }
void BM_KSampleAndersonDarling3(benchmark::State& s) { Run(s, "Criterion_HomogeneityK", 3); }
void BM_MaxPairsLehmannRosenblatt3(benchmark::State& s) { Run(s, "Criterion_KHomogeneityLehmannRosenblatt", 3); }
BENCHMARK(BM_Smirnov)->Arg(100)->Arg(1000);
BENCHMARK(BM_LehmannRosenblatt)->Arg(100)->Arg(1000);
BENCHMARK(BM_AndersonDarlingPettitt)->Arg(100)->Arg(1000);
BENCHMARK(BM_KSampleAndersonDarling3)->Arg(100)->Arg(1000);
BENCHMARK(BM_MaxPairsLehmannRosenblatt3)->Arg(100);

void BM_SmirnovStatisticOnly(benchmark::State& s) { RunStatistic(s, "Criterion_HomogeneitySmirnov", 2); }
void BM_LehmannRosenblattStatisticOnly(benchmark::State& s) {
    RunStatistic(s, "Criterion_HomogeneityLehmannRosenblatt", 2);
}
void BM_AndersonDarlingPettittStatisticOnly(benchmark::State& s) {
    RunStatistic(s, "Criterion_HomogeneityAndersonDarling", 2);
}
void BM_KSampleAndersonDarling3StatisticOnly(benchmark::State& s) { RunStatistic(s, "Criterion_HomogeneityK", 3); }
BENCHMARK(BM_SmirnovStatisticOnly)->Arg(100);
BENCHMARK(BM_LehmannRosenblattStatisticOnly)->Arg(100);
BENCHMARK(BM_AndersonDarlingPettittStatisticOnly)->Arg(100);
BENCHMARK(BM_KSampleAndersonDarling3StatisticOnly)->Arg(100);

}  // namespace
