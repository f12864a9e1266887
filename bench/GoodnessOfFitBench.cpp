// The goodness-of-fit statistics on simulated samples, as the simulation
// worker runs them under a simple hypothesis: per sample, n draws of the
// standard normal law from its own generator, filling and sorting the
// sample (its storage reused), and the statistic; then the statistic alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Rng.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D9.h"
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

// A request over one borrowed sample, the standard normal law with nothing
// to estimate, and maximum-likelihood options.
class Request {
public:
    Request() {
        samples_ = new std::vector<Sample*>{nullptr};
        set_.Set(new ParameterSamplesList(ParamKey::SamplesList, samples_));
        set_.Set(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{new D9}));
        auto* options = new StatOpt();
        options->est_meth = 0;
        options->est_type = 0;
        set_.Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, options));
    }
    ~Request() { (*samples_)[0] = nullptr; }
    ParametersSet* With(Sample* sample) {
        (*samples_)[0] = sample;
        return &set_;
    }

private:
    ParametersSet set_;
    std::vector<Sample*>* samples_;
};

void SimulatedSampleAndStatistic(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    D9 law;
    law.GetRNG().SetSeed(11);
    const std::unique_ptr<Sample> sample(new Sample(std::string(), Header(n), &law, true, nullptr, 0, true, nullptr));
    Request request;
    ParametersSet* set = request.With(sample.get());
    for (auto _ : state) {
        sample->Simulate(&law, true, nullptr, 0, nullptr);
        sample->Sort();
        benchmark::DoNotOptimize(criterion->Statistic(set));
    }
    state.SetItemsProcessed(state.iterations());
}

void StatisticOnly(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    D9 law;
    law.GetRNG().SetSeed(11);
    const std::unique_ptr<Sample> sample(new Sample(std::string(), Header(n), &law, true, nullptr, 0, true, nullptr));
    Request request;
    ParametersSet* set = request.With(sample.get());
    for (auto _ : state) benchmark::DoNotOptimize(criterion->Statistic(set));
    state.SetItemsProcessed(state.iterations());
}

void BM_KolmogorovPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_GoodnessOfFitKolmogorov"); }
void BM_CramerMisesPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_GoodnessOfFitOmegaSmall"); }
void BM_AndersonDarlingPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_GoodnessOfFitOmegaBig"); }
void BM_KolmogorovStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_GoodnessOfFitKolmogorov"); }
void BM_CramerMisesStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_GoodnessOfFitOmegaSmall"); }
void BM_AndersonDarlingStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_GoodnessOfFitOmegaBig"); }
BENCHMARK(BM_KolmogorovPerSample)->Arg(100);
BENCHMARK(BM_CramerMisesPerSample)->Arg(100);
BENCHMARK(BM_AndersonDarlingPerSample)->Arg(100);
BENCHMARK(BM_KolmogorovStatisticOnly)->Arg(100);
BENCHMARK(BM_CramerMisesStatisticOnly)->Arg(100);
BENCHMARK(BM_AndersonDarlingStatisticOnly)->Arg(100);

}  // namespace
