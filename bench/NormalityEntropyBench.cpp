// The entropy criteria of normality on simulated samples of 100, as a
// simulation runs them: per sample, the normal draws, building and sorting
// the sample, and the statistic; then the statistic alone on one sample.
// BM_SimulatedSampleOnly gives the share of the sample itself.
#include <benchmark/benchmark.h>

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

void PerSample(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    D9 law;
    law.GetRNG().SetSeed(11);
    Request request;
    for (auto _ : state) {
        const std::unique_ptr<Sample> sample(Simulated(law, n));
        benchmark::DoNotOptimize(criterion->Statistic(request.With(sample.get())));
    }
    state.SetItemsProcessed(state.iterations());
}

void StatisticOnly(benchmark::State& state, const char* name) {
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    D9 law;
    law.GetRNG().SetSeed(11);
    const std::unique_ptr<Sample> sample(Simulated(law, static_cast<int>(state.range(0))));
    Request request;
    ParametersSet* set = request.With(sample.get());
    for (auto _ : state) benchmark::DoNotOptimize(criterion->Statistic(set));
    request.With(nullptr);
    state.SetItemsProcessed(state.iterations());
}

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
