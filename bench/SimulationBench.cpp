// Simulated statistics per second of a whole simulation on 1, 2, 4 and all
// threads: a job generator, one simulation worker per thread, samples of 100
// normal values, statistics of a few criteria. The workers run on plain
// threads, without the thread manager's 200 ms polls. Counters: "stats" per
// second of wall time in total and per thread; process CPU time is measured
// too (all threads), since on a shared machine wall time alone says little.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "transforms/ListParameters.h"

namespace {

constexpr int kSize = 100;

std::unique_ptr<ParametersSet> Request(const std::vector<std::string>& criteria, int laws, int samples) {
    auto request = std::make_unique<ParametersSet>();
    auto* list = new CriteriaVector;
    for (const std::string& name : criteria) list->push_back(TestManager::Instance()->CreateByName(name));
    request->Set(new ParameterCriteriaList("CriteriaList", list));
    auto* distributions = new DistributionsList;
    for (int i = 0; i < laws; ++i) distributions->push_back(new D9);
    request->Set(new ParameterDistributionsList("DistributionsList", distributions));
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(laws, kSize)));
    request->Set(NewParameterInt("SampleNumber", samples));
    request->Set(NewParameterInt("RNGSeed", 17));
    request->Set(NewParameterInt("NumberOfThreads", 1));
    request->Set(NewParameterInt("FreeSamplesOnDestroy", 1));
    request->Set(NewParameterInt("ElementsPerThread", 200));
    request->Set(NewParameterInt("SampleToTestIndex", 0));
    return request;
}

void Simulation(benchmark::State& state, std::vector<std::string> criteria, int laws) {
    const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                           : static_cast<int>(std::thread::hardware_concurrency());
    const int samples = 4000 * threads;
    for (auto _ : state) {
        state.PauseTiming();
        auto request = Request(criteria, laws, samples);
        TaskGenerator generator(new TaskMath);
        generator.Expand(request.get());
        std::vector<std::unique_ptr<Task>> workers;
        for (int t = 0; t < threads; ++t) workers.emplace_back(generator.CreateWorker());
        state.ResumeTiming();
        std::vector<std::thread> running;
        for (auto& w : workers) running.emplace_back([&w] { w->Start(); });
        // As the thread manager does, without its 200 ms: once every job is
        // back, the workers still waiting for one are stopped.
        while (generator.IsFinished() != 1) std::this_thread::sleep_for(std::chrono::microseconds(200));
        for (auto& w : workers) w->Stop();
        for (auto& r : running) r.join();
        state.PauseTiming();
        if (generator.IsFinished() != 1) state.SkipWithError("the simulation did not finish");
        workers.clear();
        state.ResumeTiming();
    }
    const double statistics = static_cast<double>(state.iterations()) * samples * criteria.size();
    state.counters["stats"] = benchmark::Counter(statistics, benchmark::Counter::kIsRate);
    state.counters["stats_per_thread"] = benchmark::Counter(statistics / threads, benchmark::Counter::kIsRate);
    state.counters["threads"] = threads;
}

void BM_JarqueBera(benchmark::State& s) { Simulation(s, {"Criterion_NormalityB1B2"}, 1); }
void BM_RoystonW(benchmark::State& s) { Simulation(s, {"Criterion_NormalityShapiroWilkRoyston"}, 1); }
void BM_SmirnovTwoSample(benchmark::State& s) { Simulation(s, {"Criterion_HomogeneitySmirnov"}, 2); }
void BM_ThreeCriteria(benchmark::State& s) {
    Simulation(s, {"Criterion_NormalityB1B2", "Criterion_NormalityShapiroWilkRoyston", "Criterion_NormalityZ1Z2"}, 1);
}

}  // namespace

// 0: all the machine's threads.
#define THREADS ->Arg(1)->Arg(2)->Arg(4)->Arg(0)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_JarqueBera) THREADS;
BENCHMARK(BM_RoystonW) THREADS;
BENCHMARK(BM_SmirnovTwoSample) THREADS;
BENCHMARK(BM_ThreeCriteria) THREADS;
