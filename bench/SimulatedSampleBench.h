#pragma once
// What the per-sample benchmarks of criteria share, in the two forms a
// simulation gives its samples:
// - one exact sample built afresh from the law's draws per replication (or,
//   its storage reused, simulated again in place), in a request that borrows
//   it; timed with the statistic, the statistic alone and the sample alone;
// - k exact samples whose records are overwritten with new draws and sorted
//   again per replication, in a request that owns them; timed the same way.
// A criterion's further inputs (a law, options, an auxiliary criterion) come
// from an Inputs callback that adds them to the request once, before timing.

#include <benchmark/benchmark.h>

#include <functional>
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

// Adds what the criterion needs besides its samples to the request.
using Inputs = std::function<void(ParametersSet&, const CriterionBase&)>;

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
    OneSampleRequest(const OneSampleRequest&) = delete;
    OneSampleRequest& operator=(const OneSampleRequest&) = delete;
    ParametersSet* With(Sample* sample) {
        (*list_)[0] = sample;
        return &set_;
    }
    void Add(const Inputs& inputs, const CriterionBase& criterion) {
        if (inputs) inputs(set_, criterion);
    }

private:
    ParametersSet set_;
    std::vector<Sample*>* list_;
};

template <class Law>
Sample* Simulated(Law& law, int n) {
    return new Sample(std::string(), ExactHeader(n), &law, true, nullptr, 0, true, nullptr);
}

inline std::unique_ptr<CriterionBase> Criterion(const char* name) {
    return std::unique_ptr<CriterionBase>(TestManager::Instance()->CreateByName(name));
}

// Per simulated sample: the draws, building and sorting, and the statistic.
// One sample goes before the timing, as a simulation's first replication
// builds the tables a criterion keeps per size.
template <class Law>
void PerSimulatedSample(benchmark::State& state, const char* name, unsigned seed, const Inputs& inputs = {}) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<CriterionBase> criterion = Criterion(name);
    Law law;
    law.GetRNG().SetSeed(seed);
    OneSampleRequest request;
    request.Add(inputs, *criterion);
    {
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

// Per sample simulated again into the same storage: the draws and sorting
// without building a sample, and the statistic.
template <class Law>
void PerResimulatedSample(benchmark::State& state, const char* name, unsigned seed, const Inputs& inputs = {}) {
    const std::unique_ptr<CriterionBase> criterion = Criterion(name);
    Law law;
    law.GetRNG().SetSeed(seed);
    const std::unique_ptr<Sample> sample(Simulated(law, static_cast<int>(state.range(0))));
    OneSampleRequest request;
    request.Add(inputs, *criterion);
    ParametersSet* set = request.With(sample.get());
    for (auto _ : state) {
        sample->Simulate(&law, true, nullptr, 0, nullptr);
        sample->Sort();
        benchmark::DoNotOptimize(criterion->Statistic(set));
    }
    request.With(nullptr);
    state.SetItemsProcessed(state.iterations());
}

// The statistic alone, on one simulated sample.
template <class Law>
void StatisticAlone(benchmark::State& state, const char* name, unsigned seed, const Inputs& inputs = {}) {
    const std::unique_ptr<CriterionBase> criterion = Criterion(name);
    Law law;
    law.GetRNG().SetSeed(seed);
    const std::unique_ptr<Sample> sample(Simulated(law, static_cast<int>(state.range(0))));
    OneSampleRequest request;
    request.Add(inputs, *criterion);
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

// k exact samples of n records in a request that owns them; Draw writes new
// draws of the law into every record and sorts each sample again.
template <class Law>
class RefilledSamples {
public:
    RefilledSamples(int k, int n, unsigned seed) {
        law_.GetRNG().SetSeed(seed);
        samples_ = new std::vector<Sample*>;
        for (int j = 0; j < k; ++j) samples_->push_back(CreateExactSample(n, "X"));
        request_.Set(new ParameterSamplesList(ParamKey::SamplesList, samples_));
    }
    void Draw() {
        for (Sample* s : *samples_) {
            for (int i = 0; i < s->Count(); ++i) {
                const double x = law_.Random();
                s->xa(i, x);
                s->xb(i, x);
            }
            s->Sort();
        }
    }
    ParametersSet* Request() { return &request_; }

private:
    Law law_;
    std::vector<Sample*>* samples_;  // owned by the request
    ParametersSet request_;
};

// Per replication: new draws into k samples of n, their sorting, and the
// statistic.
template <class Law>
void PerRefilledSamples(benchmark::State& state, const char* name, int k, unsigned seed, const Inputs& inputs = {}) {
    const std::unique_ptr<CriterionBase> criterion = Criterion(name);
    RefilledSamples<Law> samples(k, static_cast<int>(state.range(0)), seed);
    if (inputs) inputs(*samples.Request(), *criterion);
    for (auto _ : state) {
        samples.Draw();
        benchmark::DoNotOptimize(criterion->Statistic(samples.Request()));
    }
    state.SetItemsProcessed(state.iterations());
}

// The statistic alone, on k samples drawn once.
template <class Law>
void StatisticOnRefilled(benchmark::State& state, const char* name, int k, unsigned seed, const Inputs& inputs = {}) {
    const std::unique_ptr<CriterionBase> criterion = Criterion(name);
    RefilledSamples<Law> samples(k, static_cast<int>(state.range(0)), seed);
    if (inputs) inputs(*samples.Request(), *criterion);
    samples.Draw();
    for (auto _ : state) benchmark::DoNotOptimize(criterion->Statistic(samples.Request()));
    state.SetItemsProcessed(state.iterations());
}

// The draws and sorting of k samples alone: the floor under the figures
// above.
template <class Law>
void RefillAlone(benchmark::State& state, int k, unsigned seed) {
    RefilledSamples<Law> samples(k, static_cast<int>(state.range(0)), seed);
    for (auto _ : state) samples.Draw();
    state.SetItemsProcessed(state.iterations());
}

}  // namespace benchsupport
