// The criteria of time-series models: statistics per second of a whole
// simulation on 1 and all threads, each call simulating an AR(1) series
// y_t = 0.5 y_(t-1) + u_t of n = 100 (standard normal noise) from the current
// model of TSM_Manager and computing one statistic of it; Dickey-Fuller on
// the autoregressive coefficient. bench/TimeSeriesCriteria.R times the same
// least squares in R on such series for the comparison with BM_TStatDF.

#include "bench/CurrentSeries.h"
#include "bench/Peers.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "transforms/ListParameters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using benchsupport::CurrentSeries;

// Runs the whole simulation once per iteration: the request is expanded by the generator, one
// worker per thread takes jobs from it, and the calling thread waits for the end, then stops and
// joins the workers. Building the request and freeing the workers fall in paused timing.
void Statistics(benchmark::State& state, const std::string& criterion) {
    const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                           : static_cast<int>(std::thread::hardware_concurrency());
    // The work grows with the threads (4000 samples on one, 32000 on eight), so with perfect
    // scaling an iteration lasts equally long and stats_per_thread stays flat.
    const int samples = 4000 * threads;
    // Declared ahead of the loop, so it is set up once, outside the timing, and outlives every
    // generator and worker.
    CurrentSeries current;
    std::size_t failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ParametersSet request;
        request.Set(new ParameterCriteriaList("CriteriaList",
                                              new CriteriaVector{TestManager::Instance()->CreateByName(criterion)}));
        request.Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D9}));
        request.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{100}));
        request.Set(NewParameterInt("SampleNumber", samples));
        // The seed is fixed, so every iteration requests the same simulation.
        request.Set(NewParameterInt("RNGSeed", 17));
        request.Set(NewParameterInt("NumberOfThreads", threads));
        request.Set(NewParameterInt("FreeSamplesOnDestroy", 1));
        request.Set(NewParameterInt("ElementsPerThread", 200));
        request.Set(NewParameterInt("SampleToTestIndex", 0));
        // Set whatever the criterion is; the Dickey-Fuller row of SimulationPeersBench.cpp passes
        // the same two keys.
        request.Set(NewParameterString("method", "M_OLS"));
        request.Set(NewParameterInt("num_param", 1));
        TaskGenerator generator(new TaskMath);
        generator.Expand(&request);
        std::vector<std::unique_ptr<Task>> workers;
        for (int t = 0; t < threads; ++t) workers.emplace_back(generator.CreateWorker());
        state.ResumeTiming();
        std::vector<std::thread> running;
        // Each thread holds a reference to an element of workers, so that vector must neither grow
        // nor be cleared before the joins.
        for (auto& w : workers) running.emplace_back([&w] { w->Start(); });
        while (generator.IsFinished() != 1) std::this_thread::sleep_for(std::chrono::microseconds(200));
        // All workers are stopped before the first join, since a join on one still waiting for a
        // job might not return. The poll above can add about 200 microseconds to an iteration.
        for (auto& w : workers) w->Stop();
        for (auto& r : running) r.join();
        state.PauseTiming();
        // Read after the joins, when no worker is running any more; the sum runs over all
        // iterations.
        for (int f : generator.FailedCounts()) failed += static_cast<std::size_t>(f);
        workers.clear();
        state.ResumeTiming();
    }
    // One failure marks the whole run as an error, because the rates below count every requested
    // sample as a statistic.
    if (failed > 0) state.SkipWithError("a call gave no statistic");
    const double statistics = static_cast<double>(state.iterations()) * samples;
    // A rate is divided by the elapsed time, here wall time through UseRealTime: 3 iterations on 4
    // threads make 48000 statistics, and in 2 s that is 24000 per second, 6000 per thread.
    state.counters["stats"] = benchmark::Counter(statistics, benchmark::Counter::kIsRate);
    state.counters["stats_per_thread"] = benchmark::Counter(statistics / threads, benchmark::Counter::kIsRate);
    state.counters["threads"] = threads;
}

void BM_DF1(benchmark::State& s) { Statistics(s, "Statistic_DF1"); }
void BM_TStatDF(benchmark::State& s) { Statistics(s, "Statistic_TStatDF"); }
void BM_AbbeLinnik(benchmark::State& s) { Statistics(s, "Statistic_AbbeLinnik"); }
void BM_AbbeLinnikApprox(benchmark::State& s) { Statistics(s, "Statistic_AbbeLinnikApprox"); }
void BM_FosterStuartM(benchmark::State& s) { Statistics(s, "Statistic_FosterStuartM"); }
void BM_FosterStuartD(benchmark::State& s) { Statistics(s, "Statistic_FosterStuartD"); }
void BM_CoxStuartM(benchmark::State& s) { Statistics(s, "Statistic_CoxStuartM"); }
void BM_CoxStuartD(benchmark::State& s) { Statistics(s, "Statistic_CoxStuartD"); }

}  // namespace

// 0: all the machine's threads.
#define THREADS ->Arg(1)->Arg(0)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)
// Process CPU time is needed here because the workers do the computing while the benchmark's own
// thread mostly sleeps.
BENCHMARK(BM_DF1) THREADS;
BENCHMARK(BM_TStatDF) THREADS;
BENCHMARK(BM_AbbeLinnik) THREADS;
BENCHMARK(BM_AbbeLinnikApprox) THREADS;
BENCHMARK(BM_FosterStuartM) THREADS;
BENCHMARK(BM_FosterStuartD) THREADS;
BENCHMARK(BM_CoxStuartM) THREADS;
BENCHMARK(BM_CoxStuartD) THREADS;

// The peers run after the benchmarks, their figures printed below ours.
int main(int argc, char** argv) { return benchsupport::RunWithPeers(argc, argv, {{"Rscript", "TimeSeriesCriteria.R"}}); }
