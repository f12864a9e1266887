// The uniformity statistics per simulated sample of 100 values, counting what
// a simulation worker does for each: 100 draws from the uniform law's own
// generator, writing them into the reused sample, sorting it, and the
// statistic.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "distributions/D0Uniform.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace {

// The criterion, the sample and the request that carries it are built once, before the timed loop.
// state.range(0) is the sample size, and name is the key looked up in TestManager.
void BM_UniformityStatistic(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    if (criterion == nullptr) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return must follow or the loop would use the null criterion.
        state.SkipWithError("not registered");
        return;
    }
    D0 law;
    SampleHeader header;
    header.type = SampleType::Exact;
    // These values only give the sample its size n; the loop overwrites all n records before the
    // first statistic.
    std::vector<Observation> records(static_cast<std::size_t>(n), Observation(1, 0.5, 0.5, 1));
    Sample* sample = new Sample(header, records);
    ParametersSet request;
    // The raw pointer stays in use after this call, so the loop can refill the object the request
    // was given without building a new request.
    request.Set(new ParameterSamplesList("SamplesList", new std::vector<Sample*>{sample}));
    double sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const double x = law.Random();
            sample->xi(i, Observation(i + 1, x, x, 1));
        }
        // The draws were written in random order, so the sort has to come after the last write and
        // before the statistic.
        sample->Sort();
        sum += criterion->Statistic(&request);
    }
    // Handing the sum on keeps the compiler from dropping the Statistic calls as unused work.
    benchmark::DoNotOptimize(sum);
}

// The second argument is only the label in the reported name, as in BM_UniformityStatistic/D/100;
// the third is passed as name, and Arg(100) becomes state.range(0).
BENCHMARK_CAPTURE(BM_UniformityStatistic, D, "Criterion_UniformityKolmogorovSmirnov")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatistic, Greenwood, "Criterion_UniformityGreenwood")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatistic, NeymanBartonN2, "Criterion_UniformityNamemanBartonN2")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatistic, DudewiczMeulenOptimal, "Criterion_UniformityDudewiczMeulen")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatistic, CressieL, "Criterion_UniformityCressieLTest")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatistic, HermansRasson, "Criterion_UniformityHermansRasson")->Arg(100);

// The statistic alone, on one fixed sorted sample.
void BM_UniformityStatisticOnly(benchmark::State& state, const char* name) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(name));
    if (criterion == nullptr) {
        state.SkipWithError("not registered");
        return;
    }
    D0 law;
    SampleHeader header;
    header.type = SampleType::Exact;
    std::vector<Observation> records;
    // The draws come before the timed loop, so neither the generator nor the growth of records is
    // measured.
    for (int i = 0; i < n; ++i) {
        const double x = law.Random();
        records.emplace_back(i + 1, x, x, 1);
    }
    ParametersSet request;
    request.Set(new ParameterSamplesList("SamplesList", new std::vector<Sample*>{new Sample(header, records)}));
    double sum = 0;
    for (auto _ : state) sum += criterion->Statistic(&request);
    benchmark::DoNotOptimize(sum);
}

BENCHMARK_CAPTURE(BM_UniformityStatisticOnly, D, "Criterion_UniformityKolmogorovSmirnov")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatisticOnly, Greenwood, "Criterion_UniformityGreenwood")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatisticOnly, NeymanBartonN2, "Criterion_UniformityNamemanBartonN2")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatisticOnly, DudewiczMeulenOptimal, "Criterion_UniformityDudewiczMeulen")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatisticOnly, CressieL, "Criterion_UniformityCressieLTest")->Arg(100);
BENCHMARK_CAPTURE(BM_UniformityStatisticOnly, HermansRasson, "Criterion_UniformityHermansRasson")->Arg(100);

// The draws, the writing and the sort alone: what every statistic above adds to.
void BM_UniformSampleOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    D0 law;
    SampleHeader header;
    header.type = SampleType::Exact;
    std::vector<Observation> records(static_cast<std::size_t>(n), Observation(1, 0.5, 0.5, 1));
    Sample sample(header, records);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const double x = law.Random();
            sample.xi(i, Observation(i + 1, x, x, 1));
        }
        sample.Sort();
        // No statistic uses the sample here, so reading one value back gives the sort a visible
        // result.
        benchmark::DoNotOptimize(sample.OrderedXa(0));
    }
}
BENCHMARK(BM_UniformSampleOnly)->Arg(100);

}  // namespace
