// The ratio, F, spacing, triple-count, score and entropy exponentiality
// criteria on simulated samples, as a simulation runs them: per sample, the
// draws from the exponential law's own generator, building and sorting the
// sample, and the statistic; then the statistic alone on one sample. Last,
// Bolshev's test with its default auxiliary criterion.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Rng.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D1.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/StatOpt.h"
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
    // Bolshev's inputs besides the sample: the options and, cloned from the
    // criterion's declared inputs, its auxiliary criterion.
    void AddInputsOf(const CriterionBase& criterion) {
        set_.Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, new StatOpt));
        set_.Set(criterion.declaredParameters.Get(ParamKey::AuxillaryCriteriaList)->Clone());
    }
    ParametersSet* With(Sample* sample) {
        (*list_)[0] = sample;
        return &set_;
    }

private:
    ParametersSet set_;
    std::vector<Sample*>* list_;
};

Sample* Simulated(D1& law, int n) { return new Sample(std::string(), Header(n), &law, true, nullptr, 0, true, nullptr); }

void SimulatedSampleAndStatistic(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    D1 law;
    law.GetRNG().SetSeed(11);
    Request request;
    if (criterion->declaredParameters.Has(ParamKey::AuxillaryCriteriaList)) request.AddInputsOf(*criterion);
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
    D1 law;
    law.GetRNG().SetSeed(11);
    const std::unique_ptr<Sample> sample(Simulated(law, n));
    Request request;
    if (criterion->declaredParameters.Has(ParamKey::AuxillaryCriteriaList)) request.AddInputsOf(*criterion);
    ParametersSet* set = request.With(sample.get());
    for (auto _ : state) benchmark::DoNotOptimize(criterion->Statistic(set));
    request.With(nullptr);
    state.SetItemsProcessed(state.iterations());
}

#define PER_SAMPLE(Short, Name)                                                               \
    void BM_##Short##PerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, Name); } \
    void BM_##Short##StatisticOnly(benchmark::State& s) { StatisticOnly(s, Name); }           \
    BENCHMARK(BM_##Short##PerSample)->Arg(100);                                               \
    BENCHMARK(BM_##Short##StatisticOnly)->Arg(100);

PER_SAMPLE(Greenwood, "Criterion_ExponentialityGreenwood")
PER_SAMPLE(Gini, "Criterion_ExponentialityGini")
PER_SAMPLE(CoxOakes, "Criterion_ExponentialityCoxOakes")
PER_SAMPLE(Gnedenko05, "Criterion_ExponentialityGnedenkoF(0.5)")
PER_SAMPLE(Epstein, "Criterion_ExponentialityEpstein")
// The O(n²) triple count.
PER_SAMPLE(HollanderProschan, "Criterion_ExponentialityHollanderProschan")
PER_SAMPLE(Kochar, "Criterion_ExponentialityKochar")
PER_SAMPLE(Corr, "Criterion_ExponentialityCorr")
PER_SAMPLE(Corr2, "Criterion_ExponentialityCorr2")
PER_SAMPLE(MontazeriTorabi, "Criterion_ExponentialityMontazeriTorabi")
PER_SAMPLE(Torabi1, "Criterion_ExponentialityTorabi1")
// The transform, a pooled sample of n - 1 values, and the Anderson-Darling test of it.
PER_SAMPLE(Bolshev, "Criterion_ExponentialityBolshev")

}  // namespace
