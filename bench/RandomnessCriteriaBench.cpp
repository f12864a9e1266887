// Randomness and trend statistics of one simulated sample of n normal
// values, as a simulation of their distributions computes them: the sample's
// records are redrawn at each iteration (a fixed sample would let the branch
// predictor learn it), then the criterion computes its statistic from the
// request. BM_DrawsOnly times the redrawing alone, to be subtracted.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "core/Rng.h"
#include "distributions/D9Normal.h"
#include "params/ParameterKeys.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace {

struct Simulated {
    explicit Simulated(int n) : n(n) {
        law.GetRNG().SetSeed(55);
        std::vector<Observation> records;
        for (int i = 0; i < n; ++i) records.emplace_back(i + 1, 0.0, 0.0, 1);
        sample = new Sample(SampleHeader(), records);
        request.Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{sample}));
    }
    void Redraw() {
        for (int i = 0; i < n; ++i) sample->xa(i, law.Random());
    }
    int n;
    D9 law;
    Sample* sample;
    ParametersSet request;
};

void BM_DrawsOnly(benchmark::State& state) {
    Simulated s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.Redraw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawsOnly)->Arg(100);

void RunStatistic(benchmark::State& state, const char* name) {
    Simulated s(static_cast<int>(state.range(0)));
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    if (criterion == nullptr) {
        state.SkipWithError("criterion not registered");
        return;
    }
    for (auto _ : state) {
        s.Redraw();
        benchmark::DoNotOptimize(criterion->Statistic(&s.request));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CoxStuartMean(benchmark::State& state) { RunStatistic(state, "Criterion_CoxStuartMean"); }
void BM_Inversion(benchmark::State& state) { RunStatistic(state, "Criterion_Inversion"); }
void BM_Runs(benchmark::State& state) { RunStatistic(state, "Criterion_Runs"); }
void BM_Autocorrelation(benchmark::State& state) { RunStatistic(state, "Criterion_Autocorrelation"); }
void BM_Bartels(benchmark::State& state) { RunStatistic(state, "Criterion_Bartels"); }
void BM_HsuG(benchmark::State& state) { RunStatistic(state, "Criterion_HsuG"); }
void BM_RankDispKlotz(benchmark::State& state) { RunStatistic(state, "Criterion_RankDispKlotz"); }
void BM_Hollin(benchmark::State& state) { RunStatistic(state, "Criterion_Hollin"); }
BENCHMARK(BM_CoxStuartMean)->Arg(100);
BENCHMARK(BM_Inversion)->Arg(100)->Arg(10000);
BENCHMARK(BM_Runs)->Arg(100);
BENCHMARK(BM_Autocorrelation)->Arg(100);
BENCHMARK(BM_Bartels)->Arg(100);
BENCHMARK(BM_HsuG)->Arg(100);
BENCHMARK(BM_RankDispKlotz)->Arg(100);
BENCHMARK(BM_Hollin)->Arg(100);

}  // namespace
