// The entropy criteria of normality on simulated samples of 100, as a
// simulation runs them: per sample, the normal draws, building and sorting
// the sample, and the statistic; then the statistic alone on one sample.
// BM_SimulatedSampleOnly gives the share of the sample itself.
#include <benchmark/benchmark.h>

#include "bench/SimulatedSampleBench.h"
#include "distributions/D9Normal.h"

namespace {

using benchsupport::PerSimulatedSample;
using benchsupport::StatisticAlone;

constexpr unsigned kSeed = 11;

void PerSample(benchmark::State& state, const char* name) { PerSimulatedSample<D9>(state, name, kSeed); }
void StatisticOnly(benchmark::State& state, const char* name) { StatisticAlone<D9>(state, name, kSeed); }
void BM_SimulatedSampleOnly(benchmark::State& state) { benchsupport::SampleAlone<D9>(state, kSeed); }
BENCHMARK(BM_SimulatedSampleOnly)->Arg(100);

void BM_Vasicek3mPerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityVasicek3m"); }
void BM_Correa3mPerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityCorrea3m"); }
void BM_Ebrahimi3mPerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityEbrahimi3m"); }
void BM_TZ1m3PerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityZamanzadeArghamiTZ1m3"); }
void BM_Vasicek3mStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityVasicek3m"); }
void BM_Correa3mStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityCorrea3m"); }
void BM_Ebrahimi3mStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityEbrahimi3m"); }
void BM_TZ1m3StatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityZamanzadeArghamiTZ1m3"); }
BENCHMARK(BM_Vasicek3mPerSample)->Arg(100);
BENCHMARK(BM_Correa3mPerSample)->Arg(100);
BENCHMARK(BM_Ebrahimi3mPerSample)->Arg(100);
BENCHMARK(BM_TZ1m3PerSample)->Arg(100);
BENCHMARK(BM_Vasicek3mStatisticOnly)->Arg(100);
BENCHMARK(BM_Correa3mStatisticOnly)->Arg(100);
BENCHMARK(BM_Ebrahimi3mStatisticOnly)->Arg(100);
BENCHMARK(BM_TZ1m3StatisticOnly)->Arg(100);

}  // namespace
