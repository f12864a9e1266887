// Tests of location (and Zhang's Zk) as a simulation of their null laws runs
// them: per iteration two (or three) samples of normal draws are written
// into their records, sorted, and the statistic computed through the
// criterion. BM_DrawAndSortPair is the floor under every figure.
#include "core/Rng.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D9.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct Simulated {
    Simulated(int k, int n) {
        law.GetRNG().SetSeed(2026);
        auto* list = new std::vector<Sample*>;
        for (int j = 0; j < k; ++j) list->push_back(CreateExactSample(n, "X"));
        samples = list;
        request.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
        request.Set(NewParameterVectorDouble(ParamKey::MeanList, new std::vector<double>(static_cast<std::size_t>(k), 0.0)));
    }
    void Draw() {
        for (Sample* s : *samples) {
            for (int i = 0; i < s->Count(); ++i) {
                const double x = law.Random();
                s->xa(i, x);
                s->xb(i, x);
            }
            s->Sort();
        }
    }
    D9 law;
    std::vector<Sample*>* samples;  // owned by the request
    ParametersSet request;
};

void Run(benchmark::State& state, const char* name, int k) {
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    Simulated sim(k, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sim.Draw();
        benchmark::DoNotOptimize(criterion->Statistic(&sim.request));
    }
}

void BM_DrawAndSortPair(benchmark::State& state) {
    Simulated sim(2, static_cast<int>(state.range(0)));
    for (auto _ : state) sim.Draw();
}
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
