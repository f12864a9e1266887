// The exponentiality criteria on simulated samples, as a simulation runs
// them: per sample, the draws from the exponential law's own generator,
// building and sorting the sample, and the statistic. Then the statistic
// alone on one sample, the kernel ratio test among them. Last, the simulated
// size at 5% of the three tests decided by laws fitted to simulations
// (counters "size", replications in "samples").
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SimulatedSampleBench.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "distributions/D1Exponential.h"
#include "distributions/Distribution.h"

namespace {

using benchsupport::OneSampleRequest;
using benchsupport::Simulated;

constexpr unsigned kSeed = 11;

void SimulatedSampleAndStatistic(benchmark::State& state, const char* name) {
    benchsupport::PerSimulatedSample<D1>(state, name, kSeed);
}
void StatisticOnly(benchmark::State& state, const char* name) { benchsupport::StatisticAlone<D1>(state, name, kSeed); }

// The share of the sample itself: draws, building, sorting.
void BM_SimulatedSampleOnly(benchmark::State& state) { benchsupport::SampleAlone<D1>(state, kSeed); }
BENCHMARK(BM_SimulatedSampleOnly)->Arg(100);

#define PER_SAMPLE(Short, Name)                                                                   \
    void BM_##Short##PerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, Name); }     \
    void BM_##Short##StatisticOnly(benchmark::State& s) { StatisticOnly(s, Name); }               \
    BENCHMARK(BM_##Short##PerSample)->Arg(100);                                                   \
    BENCHMARK(BM_##Short##StatisticOnly)->Arg(100);

PER_SAMPLE(AndersonDarling, "Criterion_ExponentialityAndersonDarling")
PER_SAMPLE(CramerMises, "Criterion_ExponentialityCramerMises")
PER_SAMPLE(KolmogorovSmirnov, "Criterion_ExponentialityKolmogorovSmirnov")
PER_SAMPLE(Kuiper, "Criterion_ExponentialityKuiper")
PER_SAMPLE(EppsPulley, "Criterion_ExponentialityEppsPulley")
PER_SAMPLE(CramerMisesSmirnovMRL, "Criterion_ExponentialityCramerMisesSmirnovMRL")
PER_SAMPLE(IntegralL2, "Criterion_ExponentialityIntegralL2")

// About (n(n - 1))²/4 kernels: at the default size limit.
void BM_KernelStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_ExponentialityKernel"); }
BENCHMARK(BM_KernelStatisticOnly)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// The share of 20000 exponential samples of n whose p-value by the law,
// 1 - F(S), is below 0.05.
void SimulatedSize(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    constexpr int kSamples = 20000;
    const std::unique_ptr<CriterionBase> criterion = benchsupport::Criterion(name);
    auto& byLaw = dynamic_cast<Criterion_StatisticDistributionBased&>(*criterion);
    D1 law;
    law.GetRNG().SetSeed(20261216);
    OneSampleRequest request;
    const std::unique_ptr<Distribution> limit(byLaw.LimitingLaw(request.With(nullptr)));
    double size = 0;
    for (auto _ : state) {
        int rejected = 0;
        for (int k = 0; k < kSamples; ++k) {
            const std::unique_ptr<Sample> sample(Simulated(law, n));
            if (1 - limit->Cdf(criterion->Statistic(request.With(sample.get()))) < 0.05) ++rejected;
        }
        size = static_cast<double>(rejected) / kSamples;
    }
    request.With(nullptr);
    state.counters["size"] = size;
    state.counters["samples"] = kSamples;
}

void BM_SizeAndersonDarling(benchmark::State& s) { SimulatedSize(s, "Criterion_ExponentialityAndersonDarling"); }
void BM_SizeCramerMises(benchmark::State& s) { SimulatedSize(s, "Criterion_ExponentialityCramerMises"); }
void BM_SizeKolmogorovSmirnov(benchmark::State& s) { SimulatedSize(s, "Criterion_ExponentialityKolmogorovSmirnov"); }
BENCHMARK(BM_SizeAndersonDarling)->Arg(20)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizeCramerMises)->Arg(20)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizeKolmogorovSmirnov)->Arg(20)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
