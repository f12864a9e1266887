// The moment-condition, medcouple, U-statistic and characteristic-function
// criteria of normality on simulated samples, as a simulation runs them: per
// sample the normal draws, building and sorting the sample, and the
// statistic; then the statistic alone on one sample.
#include <benchmark/benchmark.h>

#include "bench/SimulatedSampleBench.h"
#include "distributions/D9Normal.h"

namespace {

using benchsupport::PerSimulatedSample;
using benchsupport::StatisticAlone;

// Both wrappers below pass this one seed, so the criteria in this file are timed under the same
// seed and differ only in the name they pass.
constexpr unsigned kSeed = 45;

// No sample size is passed explicitly: it can reach the helper only through state, which carries
// the Arg of the registration. The criterion is chosen by a run-time string, so a misspelt name
// still compiles.
void PerSample(benchmark::State& state, const char* name) { PerSimulatedSample<D9>(state, name, kSeed); }
void StatisticOnly(benchmark::State& state, const char* name) { StatisticAlone<D9>(state, name, kSeed); }

void BM_FrosiniPerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityFrosiniBn"); }
void BM_BontempsMeddahi36PerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityBontempsMeddahiBM36"); }
void BM_XapdPerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityDesgagneDeMicheauxXapd"); }
void BM_LockeSpurrierT1PerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityLockeSpurrierT1n"); }
// The string is spelled differently from the function name; it is the key handed to the helper, so
// the two must not be made to match by editing it alone.
void BM_EppsPulleyPerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityEppsPalli"); }
void BM_BrysPerSample(benchmark::State& s) { PerSample(s, "Criterion_NormalityBrys"); }
// Same size as the statistic-only runs below, so the difference between a pair estimates the cost
// of drawing, building and sorting a sample of 100.
BENCHMARK(BM_FrosiniPerSample)->Arg(100);
BENCHMARK(BM_BontempsMeddahi36PerSample)->Arg(100);
BENCHMARK(BM_XapdPerSample)->Arg(100);
BENCHMARK(BM_LockeSpurrierT1PerSample)->Arg(100);
BENCHMARK(BM_EppsPulleyPerSample)->Arg(100);
BENCHMARK(BM_BrysPerSample)->Arg(100);

void BM_FrosiniStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityFrosiniBn"); }
void BM_BontempsMeddahi36StatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityBontempsMeddahiBM36"); }
void BM_XapdStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityDesgagneDeMicheauxXapd"); }
void BM_LockeSpurrierT1StatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityLockeSpurrierT1n"); }
// Timed alone only, with no per-sample counterpart above.
void BM_LockeSpurrierT2StatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityLockeSpurrierT2n"); }
void BM_EppsPulleyStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityEppsPalli"); }
// Run at three sizes to show the growth: from 10000 to 100000 records n log n predicts about 10 *
// 5/4 = 12.5 times the time, a quadratic method 100 times.
void BM_BrysStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityBrys"); }
void BM_MartinezIglewiczStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityMartinezIglevicha"); }
BENCHMARK(BM_FrosiniStatisticOnly)->Arg(100);
BENCHMARK(BM_BontempsMeddahi36StatisticOnly)->Arg(100);
BENCHMARK(BM_XapdStatisticOnly)->Arg(100);
BENCHMARK(BM_LockeSpurrierT1StatisticOnly)->Arg(100);
BENCHMARK(BM_LockeSpurrierT2StatisticOnly)->Arg(100);
BENCHMARK(BM_EppsPulleyStatisticOnly)->Arg(100);
// The medcouple is O(n log n): 100 to 100000 records.
BENCHMARK(BM_BrysStatisticOnly)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_MartinezIglewiczStatisticOnly)->Arg(100);

}  // namespace
