// The normality criteria on simulated samples, as a simulation runs them:
// per sample, the normal draws, building and sorting the sample, and the
// statistic; then the statistic alone on one sample. Last, the simulated
// size of the D'Agostino tests at the 5% level, whose laws are asymptotic
// (counters "size", replications in "samples").
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/SimulatedSampleBench.h"
#include "distributions/D9Normal.h"

namespace {

using benchsupport::OneSampleRequest;
using benchsupport::Simulated;

constexpr unsigned kSeed = 11;

// The coefficient rows and score vectors are built once per size, before
// the loop.
void SimulatedSampleAndStatistic(benchmark::State& state, const char* name) {
    benchsupport::PerSimulatedSample<D9>(state, name, kSeed);
}
void StatisticOnly(benchmark::State& state, const char* name) { benchsupport::StatisticAlone<D9>(state, name, kSeed); }

// The share of the sample itself in the above: draws, building, sorting.
void BM_SimulatedSampleOnly(benchmark::State& state) { benchsupport::SampleAlone<D9>(state, kSeed); }
BENCHMARK(BM_SimulatedSampleOnly)->Arg(100);

void BM_RoystonPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_NormalityShapiroWilkRoyston"); }
void BM_JarqueBeraPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_NormalityB1B2"); }
void BM_Z1Z2PerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_NormalityZ1Z2"); }
void BM_RoystonStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityShapiroWilkRoyston"); }
void BM_JarqueBeraStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityB1B2"); }
void BM_Z1Z2StatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityZ1Z2"); }
BENCHMARK(BM_RoystonPerSample)->Arg(100);
BENCHMARK(BM_JarqueBeraPerSample)->Arg(100);
BENCHMARK(BM_Z1Z2PerSample)->Arg(100);
BENCHMARK(BM_RoystonStatisticOnly)->Arg(100);
BENCHMARK(BM_JarqueBeraStatisticOnly)->Arg(100);
BENCHMARK(BM_Z1Z2StatisticOnly)->Arg(100);

// The normal-score, spread and outlier statistics per simulated sample (the
// score vectors are built once per size, before the loop) and alone; Oya's
// T12, O(n²), alone.
void BM_WeisbergBinghamPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_NormalityWeisbergBingham"); }
void BM_FillibenPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_NormalityFilliben"); }
void BM_ChenShapiroPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_NormalityChenShapiro"); }
void BM_GearyPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_NormalityGeary"); }
void BM_GastwirthPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_NormalityGastwirth"); }
void BM_ShapiroFranciaPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_NormalityShapiroFrancia"); }
void BM_WeisbergBinghamStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityWeisbergBingham"); }
void BM_FillibenStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityFilliben"); }
void BM_ChenShapiroStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityChenShapiro"); }
void BM_GearyStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityGeary"); }
void BM_GastwirthStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityGastwirth"); }
void BM_ShapiroFranciaStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityShapiroFrancia"); }
void BM_OyaT12StatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_NormalityOyaT1T2"); }
BENCHMARK(BM_WeisbergBinghamPerSample)->Arg(100);
BENCHMARK(BM_FillibenPerSample)->Arg(100);
BENCHMARK(BM_ChenShapiroPerSample)->Arg(100);
BENCHMARK(BM_GearyPerSample)->Arg(100);
BENCHMARK(BM_GastwirthPerSample)->Arg(100);
BENCHMARK(BM_ShapiroFranciaPerSample)->Arg(50);
BENCHMARK(BM_WeisbergBinghamStatisticOnly)->Arg(100);
BENCHMARK(BM_FillibenStatisticOnly)->Arg(100);
BENCHMARK(BM_ChenShapiroStatisticOnly)->Arg(100);
BENCHMARK(BM_GearyStatisticOnly)->Arg(100);
BENCHMARK(BM_GastwirthStatisticOnly)->Arg(100);
BENCHMARK(BM_ShapiroFranciaStatisticOnly)->Arg(50);
BENCHMARK(BM_OyaT12StatisticOnly)->Arg(100);

// The share of 20000 normal samples of n that the law's decision rejects at
// 5%: |Z| > 1.959964 for Z1 and Z2, S > 2 ln 20 for Z1²+Z2².
void SimulatedSize(benchmark::State& state, const char* name, bool square) {
    const int n = static_cast<int>(state.range(0));
    constexpr int kSamples = 20000;
    const std::unique_ptr<CriterionBase> criterion = benchsupport::Criterion(name);
    D9 law;
    law.GetRNG().SetSeed(20261216);
    OneSampleRequest request;
    double size = 0;
    for (auto _ : state) {
        int rejected = 0;
        for (int k = 0; k < kSamples; ++k) {
            const std::unique_ptr<Sample> sample(Simulated(law, n));
            const double S = criterion->Statistic(request.With(sample.get()));
            if (square ? S > 2 * std::log(20.0) : std::fabs(S) > 1.959963984540054) ++rejected;
        }
        size = static_cast<double>(rejected) / kSamples;
    }
    request.With(nullptr);
    state.counters["size"] = size;
    state.counters["samples"] = kSamples;
}

void BM_SizeZ1(benchmark::State& s) { SimulatedSize(s, "Criterion_NormalityDAgoustinoSkewnessToZ1", false); }
void BM_SizeZ2(benchmark::State& s) { SimulatedSize(s, "Criterion_NormalityDAgoustinoKurtosisToZ2", false); }
void BM_SizeZ1Z2(benchmark::State& s) { SimulatedSize(s, "Criterion_NormalityZ1Z2", true); }
BENCHMARK(BM_SizeZ1)->Arg(20)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizeZ2)->Arg(20)->Arg(50)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizeZ1Z2)->Arg(20)->Arg(50)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
