// The normality criteria on simulated samples, as a simulation runs them:
// per sample, the normal draws, building and sorting the sample, and the
// statistic; then the statistic alone on one sample. Last, the simulated
// size of the D'Agostino tests at the 5% level, whose laws are asymptotic
// (counters "size", replications in "samples").
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Rng.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D9.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace {

SampleHeader Header(int n) {
    SampleHeader header;
    header.type = SampleType::Exact;
    header.count = n;
    header.volume = n;
    return header;
}

// A request whose one sample the caller replaces; the list never owns it.
class Request {
public:
    Request() {
        list_ = new std::vector<Sample*>{nullptr};
        set_.Set(new ParameterSamplesList(ParamKey::SamplesList, list_));
    }
    ~Request() { (*list_)[0] = nullptr; }
    ParametersSet* With(Sample* sample) {
        (*list_)[0] = sample;
        return &set_;
    }

private:
    ParametersSet set_;
    std::vector<Sample*>* list_;
};

Sample* Simulated(D9& law, int n) {
    return new Sample(std::string(), Header(n), &law, true, nullptr, 0, true, nullptr);
}

void SimulatedSampleAndStatistic(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    D9 law;
    law.GetRNG().SetSeed(11);
    Request request;
    {  // the coefficient row is built once per size, before the simulation
        const std::unique_ptr<Sample> warm(Simulated(law, n));
        criterion->Statistic(request.With(warm.get()));
    }
    for (auto _ : state) {
        const std::unique_ptr<Sample> sample(Simulated(law, n));
        benchmark::DoNotOptimize(criterion->Statistic(request.With(sample.get())));
    }
    request.With(nullptr);
    state.SetItemsProcessed(state.iterations());
}

void StatisticOnly(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    D9 law;
    law.GetRNG().SetSeed(11);
    const std::unique_ptr<Sample> sample(Simulated(law, n));
    Request request;
    ParametersSet* set = request.With(sample.get());
    for (auto _ : state) benchmark::DoNotOptimize(criterion->Statistic(set));
    request.With(nullptr);
    state.SetItemsProcessed(state.iterations());
}

// The share of the sample itself in the above: draws, building, sorting.
void BM_SimulatedSampleOnly(benchmark::State& state) {
    D9 law;
    law.GetRNG().SetSeed(11);
    for (auto _ : state) {
        const std::unique_ptr<Sample> sample(Simulated(law, static_cast<int>(state.range(0))));
        benchmark::DoNotOptimize(sample.get());
    }
    state.SetItemsProcessed(state.iterations());
}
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
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    D9 law;
    law.GetRNG().SetSeed(20261216);
    Request request;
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
