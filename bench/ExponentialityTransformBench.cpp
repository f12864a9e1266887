// The parametrised exponentiality statistics on one simulated exponential
// sample: the n² pair sums (Henze, Henze-Meintanis L, W1, W2,
// Baringhaus-Henze), the one-pass forms (Klar, Atkinson, Deshpande) and the
// quadruple sums of T1 and T2, at 30 and at the default size limit of 100.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Rng.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D1Exponential.h"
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

void StatisticOnly(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    D1 law;
    law.GetRNG().SetSeed(11);
    auto* list = new std::vector<Sample*>{new Sample(std::string(), Header(n), &law, true, nullptr, 0, true, nullptr)};
    ParametersSet request;
    request.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
    for (auto _ : state) benchmark::DoNotOptimize(criterion->Statistic(&request));
    state.SetItemsProcessed(state.iterations());
}

#define STATISTIC(Short, Name)                                                  \
    void BM_##Short(benchmark::State& s) { StatisticOnly(s, Name); }            \
    BENCHMARK(BM_##Short)->Arg(100)->Unit(benchmark::kMicrosecond);

STATISTIC(Henze, "Criterion_ExponentialityHenze(1)")
STATISTIC(HenzeMeintanisL, "Criterion_ExponentialityHenzeMeintanisL(1)")
STATISTIC(Klar, "Criterion_ExponentialityKlar(1)")
STATISTIC(HenzeMeintanisW1, "Criterion_ExponentialityHenzeMeintanisW1(1)")
STATISTIC(HenzeMeintanisW2, "Criterion_ExponentialityHenzeMeintanisW2(1)")
STATISTIC(BaringhausHenze, "Criterion_ExponentialityBaringhausHenze(1)")
STATISTIC(Atkinson, "Criterion_ExponentialityAtkinson(0.5)")
STATISTIC(Deshpande, "Criterion_ExponentialityDeshpande(0.5)")

// n⁴/4 kernels after the regrouping.
void BM_HenzeMeintanisT1(benchmark::State& s) { StatisticOnly(s, "Criterion_ExponentialityHenzeMeintanisT1(1.5)"); }
void BM_HenzeMeintanisT2(benchmark::State& s) { StatisticOnly(s, "Criterion_ExponentialityHenzeMeintanisT2(1.5)"); }
BENCHMARK(BM_HenzeMeintanisT1)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HenzeMeintanisT2)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
