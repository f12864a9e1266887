// The criteria of simultaneous-equation models.
//
// BM_HotellingCall, BM_AndersonRubinCall: criterion calls per second (each
// one simulates a data set, estimates where the statistic needs it and
// computes it) in a whole simulation on 1, 2, 4 and all threads: a job
// generator and one simulation worker per thread, as SimulationBench.cpp
// runs them. The model is Klein-shaped as in EstimateStudyBench.cpp (six
// equations, eight predetermined variables, standard normal noise), n = 100.
// Hotelling fits the reduced form by least squares ("_OLS") or derives it
// from 2SLS estimates ("_2SLS"); Anderson-Rubin tests equation 1.
// bench/ModelStatistics.R times the same Hotelling computation in R (least
// squares by crossprod and solve) for the comparison.
//
// BM_HotellingLaw, BM_AndersonRubinLaw: the Monte Carlo check of the limiting
// laws. Two equations without lags, exogenous values drawn from ranges,
// standard normal noise, 2000 replicates of m = 50: Hotelling (least-squares
// reduced form, tau = 1, fit on 49) against F(2, 45), Anderson-Rubin of
// equation 1 against F(1, 47). The Kolmogorov distance to the law's
// distribution function is reported (sqrt(N) D above 1.95, p < 0.001, fails
// the benchmark) and the values are written to the temporary folder, where
// bench/ModelStatisticsLaws.py runs scipy.stats.kstest on them.

#include "bench/Peers.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/statistics/LimitingLawText.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "transforms/ListParameters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

void NormalNoise(SEM& m) {
    std::vector<std::unique_ptr<Error>> items;
    for (int i = 1; i <= m.EndogenousCount(); ++i) items.push_back(std::make_unique<Error>(D9(), "N", 0));
    m.SetNoiseItems(std::move(items));
}

std::unique_ptr<SEM> KleinShaped() {
    const std::string folder = std::string(VARKO_TEST_DATA) + "/klein/";
    auto m = std::make_unique<SEM>(folder + "klein.mdl");
    for (int p : {3, 6, 9}) m->SetIncluded(4, p, true);
    for (int p : {3, 10}) m->SetIncluded(5, p, true);
    for (int p : {1, 2, 8}) m->SetIncluded(6, p, true);
    m->SetParameters({-0.017302211799701747, -0.81018269759925565, 16.554755765387533, 0.21623404048501188,
                      -0.15022182389851618, 20.278208939399452, -0.15778763654556854, 0.6159435773401265,
                      -0.43885906513717499, 1.5002968860277661, 0.13039568720374461, 0.1466738215015288, 1.0,
                      -1.0, -1.0, -1.0, 1.0, -1.0, -1.0, 1.0});
    NormalNoise(*m);
    return m;
}

// y1 + 0.4 y2 = z1 + 0.5 z2 + u1, -0.3 y1 + y2 = -0.5 z1 + 2 z3 + u2;
// z1 = 1, z2 from [0, 10], z3 from [-3, 3].
std::unique_ptr<SEM> TwoEquations() {
    auto m = std::make_unique<SEM>();
    m->AddEndogenous();
    m->AddEndogenous();
    m->AddExogenousExpression("1");
    m->AddExogenousRange(0.0, 10.0);
    m->AddExogenousRange(-3.0, 3.0);
    for (int p : {2, 3, 4}) m->SetIncluded(1, p, true);
    for (int p : {1, 3, 5}) m->SetIncluded(2, p, true);
    m->SetParameters({0.4, 1.0, 0.5, -0.3, -0.5, 2.0});
    NormalNoise(*m);
    return m;
}

// Registers the model as the current one for the scope.
class Current {
public:
    explicit Current(std::unique_ptr<SEM> model) : model_(model.get()) {
        SEM_Manager& r = *SEM_Manager::Instance();
        r.SetCurrent(r.AddModel(std::move(model)));
    }
    ~Current() { SEM_Manager::Instance()->DeleteModel(SEM_Manager::Instance()->NumberOf(model_)); }

private:
    SEM* model_;
};

using Keys = std::function<void(ParametersSet&)>;

std::unique_ptr<ParametersSet> Request(const std::string& criterion, int laws, int size, int samples, int threads,
                                       const Keys& keys) {
    auto request = std::make_unique<ParametersSet>();
    request->Set(new ParameterCriteriaList("CriteriaList",
                                           new CriteriaVector{TestManager::Instance()->CreateByName(criterion)}));
    auto* distributions = new DistributionsList;
    for (int i = 0; i < laws; ++i) distributions->push_back(new D9);
    request->Set(new ParameterDistributionsList("DistributionsList", distributions));
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(laws, size)));
    request->Set(NewParameterInt("SampleNumber", samples));
    request->Set(NewParameterInt("RNGSeed", 17));
    request->Set(NewParameterInt("NumberOfThreads", threads));
    request->Set(NewParameterInt("FreeSamplesOnDestroy", 1));
    request->Set(NewParameterInt("ElementsPerThread", 50));
    request->Set(NewParameterInt("SampleToTestIndex", 0));
    keys(*request);
    return request;
}

// Runs the simulation on plain threads and returns the statistic values;
// the failed ones, left out, are added to *failed when given.
std::vector<double> Run(ParametersSet& request, int threads, std::size_t* failed = nullptr) {
    TaskGenerator generator(new TaskMath);
    generator.Expand(&request);
    std::vector<std::unique_ptr<Task>> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(generator.CreateWorker());
    std::vector<std::thread> running;
    for (auto& w : workers) running.emplace_back([&w] { w->Start(); });
    while (generator.IsFinished() != 1) std::this_thread::sleep_for(std::chrono::microseconds(200));
    for (auto& w : workers) w->Stop();
    for (auto& r : running) r.join();
    std::vector<double> values;
    for (const Sample* s : generator.StatisticSamples())
        for (int k = 0; k < s->Count(); ++k) values.push_back(s->xa(k));
    if (failed != nullptr)
        for (int f : generator.FailedCounts()) *failed += static_cast<std::size_t>(f);
    return values;
}

void HotellingKeys(ParametersSet& r, int byOls) {
    r.Set(NewParameterInt("tau", 1));
    r.Set(NewParameterString("method", "M_2SLS"));
    r.Set(NewParameterDouble("xi1", 0.0));
    r.Set(NewParameterDouble("xi2", 0.0));
    r.Set(NewParameterInt("estreduceform", byOls));
}

void Calls(benchmark::State& state, const std::string& criterion, const Keys& keys) {
    const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                           : static_cast<int>(std::thread::hardware_concurrency());
    const int samples = 1000 * threads;
    Current current(KleinShaped());
    std::size_t failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto request = Request(criterion, 6, 100, samples, threads, keys);
        state.ResumeTiming();
        Run(*request, threads, &failed);
    }
    if (failed > 0) state.SkipWithError("a call gave no statistic");
    const double calls = static_cast<double>(state.iterations()) * samples;
    state.counters["calls"] = benchmark::Counter(calls, benchmark::Counter::kIsRate);
    state.counters["calls_per_thread"] = benchmark::Counter(calls / threads, benchmark::Counter::kIsRate);
    state.counters["threads"] = threads;
}

void BM_HotellingCall_OLS(benchmark::State& s) {
    Calls(s, "Statistic_HotellingStat", [](ParametersSet& r) { HotellingKeys(r, 1); });
}
void BM_HotellingCall_2SLS(benchmark::State& s) {
    Calls(s, "Statistic_HotellingStat", [](ParametersSet& r) { HotellingKeys(r, 0); });
}
void BM_AndersonRubinCall(benchmark::State& s) {
    Calls(s, "Statistic_AndersonRubinStat", [](ParametersSet& r) { r.Set(NewParameterInt("num_eq", 1)); });
}

void Law(benchmark::State& state, const std::string& criterion, const Keys& keys, const std::string& law,
         const char* file) {
    Current current(TwoEquations());
    const std::unique_ptr<Distribution> F(DistrManagerImpl::Instance()->Create(law));
    std::vector<double> values;
    for (auto _ : state) {
        auto request = Request(criterion, 2, 50, 2000, 4, keys);
        values = Run(*request, 4);
    }
    std::sort(values.begin(), values.end());
    const double N = static_cast<double>(values.size());
    double D = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double p = F->Cdf(values[i]);
        D = std::max({D, (i + 1) / N - p, p - i / N});
    }
    const std::filesystem::path out = std::filesystem::temp_directory_path() / file;
    std::ofstream stream(out);
    stream.precision(17);
    for (double v : values) stream << v << "\n";
    state.counters["sqrtN_D"] = std::sqrt(N) * D;
    state.counters["values"] = N;
    if (values.size() != 2000 || std::sqrt(N) * D > 1.95) state.SkipWithError("the values do not follow the limiting law");
}

void BM_HotellingLaw(benchmark::State& s) {
    Law(s, "Statistic_HotellingStat", [](ParametersSet& r) { HotellingKeys(r, 1); }, FLawText(2, 45),
        "varko_hotelling_law.txt");
}
void BM_AndersonRubinLaw(benchmark::State& s) {
    Law(s, "Statistic_AndersonRubinStat", [](ParametersSet& r) { r.Set(NewParameterInt("num_eq", 1)); },
        FLawText(1, 47), "varko_anderson_rubin_law.txt");
}

}  // namespace

#define THREADS ->Arg(1)->Arg(2)->Arg(4)->Arg(0)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_HotellingCall_OLS) THREADS;
BENCHMARK(BM_HotellingCall_2SLS) THREADS;
BENCHMARK(BM_AndersonRubinCall) THREADS;
BENCHMARK(BM_HotellingLaw)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AndersonRubinLaw)->Iterations(1)->Unit(benchmark::kSecond);

// The peers run after the benchmarks, their figures printed below ours.
int main(int argc, char** argv) { return benchsupport::RunWithPeers(argc, argv, {{"Rscript", "ModelStatistics.R"}, {"/usr/bin/python3", "ModelStatisticsLaws.py"}}); }
