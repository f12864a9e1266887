// Tests of scale as a simulation of their null laws runs them: per
// iteration two or three samples of 100 normal draws are written into their
// records, sorted, and the statistic computed through the criterion.
// BM_DrawAndSortPair and BM_DrawAndSortTriple are the floors under the
// figures.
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

void Run(benchmark::State& state, const char* name, int k = 3) {
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    Simulated sim(k, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sim.Draw();
        benchmark::DoNotOptimize(criterion->Statistic(&sim.request));
    }
}

void BM_DrawAndSortTriple(benchmark::State& state) {
    Simulated sim(3, static_cast<int>(state.range(0)));
    for (auto _ : state) sim.Draw();
}
BENCHMARK(BM_DrawAndSortTriple)->Arg(100);

void BM_DrawAndSortPair(benchmark::State& state) {
    Simulated sim(2, static_cast<int>(state.range(0)));
    for (auto _ : state) sim.Draw();
}
BENCHMARK(BM_DrawAndSortPair)->Arg(100);

void BM_LeveneMedian(benchmark::State& s) { Run(s, "Criterion_HomogeneityLeveneMedian"); }
void BM_Bartlett(benchmark::State& s) { Run(s, "Criterion_HomogeneityBartlett"); }
void BM_OBrien(benchmark::State& s) { Run(s, "Criterion_HomogeneityOBrien"); }
void BM_Cochran(benchmark::State& s) { Run(s, "Criterion_HomogeneityCochran"); }
void BM_Miller(benchmark::State& s) { Run(s, "Criterion_HomogeneityMiller"); }
BENCHMARK(BM_LeveneMedian)->Arg(100);
BENCHMARK(BM_Bartlett)->Arg(100);
BENCHMARK(BM_OBrien)->Arg(100);
BENCHMARK(BM_Cochran)->Arg(100);
BENCHMARK(BM_Miller)->Arg(100);

// The rank tests of scale on pairs, Fligner-Killeen on three samples.
void BM_AnsariBradleyNorm(benchmark::State& s) { Run(s, "Criterion_HomogeneityAnsariBradleyNorm", 2); }
void BM_MoodNorm(benchmark::State& s) { Run(s, "Criterion_HomogeneityMoodNorm", 2); }
void BM_KlotzNorm(benchmark::State& s) { Run(s, "Criterion_HomogeneityKlotzNorm", 2); }
void BM_Conover(benchmark::State& s) { Run(s, "Criterion_HomogeneityConover", 2); }
void BM_FlignerKilleen3(benchmark::State& s) { Run(s, "Criterion_HomogeneityFlignerKilleen", 3); }
BENCHMARK(BM_AnsariBradleyNorm)->Arg(100);
BENCHMARK(BM_MoodNorm)->Arg(100);
BENCHMARK(BM_KlotzNorm)->Arg(100);
BENCHMARK(BM_Conover)->Arg(100);
BENCHMARK(BM_FlignerKilleen3)->Arg(100);

}  // namespace
