// Tests of homogeneity of laws as a simulation of their null laws runs them:
// per iteration two (or three) samples of normal draws are written into
// their records, sorted, and the statistic computed through the criterion.
#include "core/Rng.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D9.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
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
    }
    // New draws into every record, then the sort index.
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

// The statistic alone, on samples drawn once.
void RunStatistic(benchmark::State& state, const char* name, int k) {
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    Simulated sim(k, static_cast<int>(state.range(0)));
    sim.Draw();
    for (auto _ : state) benchmark::DoNotOptimize(criterion->Statistic(&sim.request));
}

// Draws and sorts alone, the floor under every figure below.
void BM_DrawAndSortPair(benchmark::State& state) {
    Simulated sim(2, static_cast<int>(state.range(0)));
    for (auto _ : state) sim.Draw();
}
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
