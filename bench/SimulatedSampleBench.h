#pragma once
// What the per-sample benchmarks of one-sample criteria share: a simulated
// exact sample as a simulation builds it, a request that borrows it, and the
// three timings (sample and statistic, statistic alone, sample alone).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Rng.h"
#include "criteria/framework/TestManager.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "samples/SampleHeader.h"
#include "transforms/ListParameters.h"

namespace benchsupport {

inline SampleHeader ExactHeader(int n) {
    SampleHeader header;
    header.type = SampleType::Exact;
    header.count = n;
    header.volume = n;
    return header;
}

// A request whose one sample the caller replaces; the list never owns it.
class OneSampleRequest {
public:
    OneSampleRequest() {
        list_ = new std::vector<Sample*>{nullptr};
        set_.Set(new ParameterSamplesList(ParamKey::SamplesList, list_));
    }
    ~OneSampleRequest() { (*list_)[0] = nullptr; }
    ParametersSet* With(Sample* sample) {
        (*list_)[0] = sample;
        return &set_;
    }

private:
    ParametersSet set_;
    std::vector<Sample*>* list_;
};

template <class Law>
Sample* Simulated(Law& law, int n) {
    return new Sample(std::string(), ExactHeader(n), &law, true, nullptr, 0, true, nullptr);
}

// Per simulated sample: the draws, building and sorting, and the statistic.
template <class Law>
void PerSimulatedSample(benchmark::State& state, const char* name, unsigned seed) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    Law law;
    law.GetRNG().SetSeed(seed);
    OneSampleRequest request;
    for (auto _ : state) {
        const std::unique_ptr<Sample> sample(Simulated(law, n));
        benchmark::DoNotOptimize(criterion->Statistic(request.With(sample.get())));
    }
    state.SetItemsProcessed(state.iterations());
}

// The statistic alone, on one simulated sample.
template <class Law>
void StatisticAlone(benchmark::State& state, const char* name, unsigned seed) {
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    Law law;
    law.GetRNG().SetSeed(seed);
    const std::unique_ptr<Sample> sample(Simulated(law, static_cast<int>(state.range(0))));
    OneSampleRequest request;
    ParametersSet* set = request.With(sample.get());
    for (auto _ : state) benchmark::DoNotOptimize(criterion->Statistic(set));
    request.With(nullptr);
    state.SetItemsProcessed(state.iterations());
}

// The simulated sample alone: the share of the per-sample time it takes.
template <class Law>
void SampleAlone(benchmark::State& state, unsigned seed) {
    Law law;
    law.GetRNG().SetSeed(seed);
    for (auto _ : state) {
        const std::unique_ptr<Sample> sample(Simulated(law, static_cast<int>(state.range(0))));
        benchmark::DoNotOptimize(sample.get());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace benchsupport
