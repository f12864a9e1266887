// The replicate loop of a simulation worker on one thread: per replicate the
// draws of every law into its sample, the sample's sort and the statistic,
// as TaskMath runs them for a table row. Cheap statistics show what the loop
// itself costs: the one-sample normality statistics (Shapiro-Wilk in
// Royston's form, which R's shapiro.test and scipy compute, and the
// moment statistic B1B2) at n = 20 and 1000, and the two-sample Smirnov
// statistic at n = 20 and 1000 each. The counter "per_replicate" is the time
// of one replicate.
//
// BM_SampleOnly times the same loop with a statistic that reads nothing, the
// floor under the others.
//
// Peer figures, same machine: bench/ReplicateLoop.R and
// bench/ReplicateLoop.py run rnorm + sort + the Shapiro-Wilk statistic.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/Peers.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "transforms/ListParameters.h"

namespace {

// One job and no other: the worker's statistics are dropped on return.
class OneJob : public Task {
public:
    int GetNewJob(ParametersSet*) override { return TaskGenerator::kAllJobsDone; }
    int ReturnJob(ParametersSet*) override {
        ++returned;
        return 0;
    }
    int returned = 0;
};

// A criterion whose statistic reads nothing: the replicate without one.
class NoStatistic : public CriterionBase {
public:
    NoStatistic() { info.name = "none"; }
    std::string GetName() const override { return info.name; }
    CriterionBase* Clone() const override { return new NoStatistic(*this); }
    double Statistic(ParametersSet*) override { return 0; }
    int CriticalRegionKind() const override { return kRightTail; }
};

std::unique_ptr<ParametersSet> Job(CriterionBase* criterion, int laws, int n, int replicates) {
    auto set = std::make_unique<ParametersSet>();
    set->Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector{criterion}));
    auto* list = new DistributionsList;
    for (int i = 0; i < laws; ++i) list->push_back(new D9);
    set->Set(new ParameterDistributionsList("DistributionsList", list));
    set->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(static_cast<std::size_t>(laws), n)));
    set->Set(NewParameterInt("RNGSeed", 17));
    set->Set(NewParameterInt("SampleNumberFrom", 0));
    set->Set(NewParameterInt("SampleNumber", replicates));
    set->Set(NewParameterInt("JobNumber", 0));
    set->Set(NewParameterInt("ReturnGetNewJob", TaskGenerator::kJobGiven));
    set->Merge(criterion->declaredParameters);
    return set;
}

// Each iteration is one job of as many replicates as make about 20 ms.
void Replicates(benchmark::State& state, CriterionBase* criterion, int laws) {
    const int n = static_cast<int>(state.range(0));
    const int replicates = n <= 100 ? 4000 : 400;
    auto set = Job(criterion, laws, n, replicates);
    OneJob source;
    TaskMath worker;
    worker.SetInner(&source);
    worker.SetParameters(set.get());
    for (auto _ : state)
        if (worker.Start() != 1) state.SkipWithError("the worker refused the job");
    if (source.returned != static_cast<int>(state.iterations())) state.SkipWithError("a job did not come back");
    state.counters["per_replicate"] = benchmark::Counter(
        replicates, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Named(benchmark::State& state, const char* name, int laws) {
    CriterionBase* criterion = TestManager::Instance()->CreateByName(name);
    if (criterion == nullptr) {
        state.SkipWithError("no such criterion");
        return;
    }
    Replicates(state, criterion, laws);
}

void BM_SampleOnly(benchmark::State& s) { Replicates(s, new NoStatistic, 1); }
void BM_ShapiroWilkRoyston(benchmark::State& s) { Named(s, "Criterion_NormalityShapiroWilkRoyston", 1); }
void BM_B1B2(benchmark::State& s) { Named(s, "Criterion_NormalityB1B2", 1); }
void BM_SmirnovTwoSample(benchmark::State& s) { Named(s, "Criterion_HomogeneitySmirnov", 2); }

}  // namespace

#define SIZES ->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SampleOnly) SIZES;
BENCHMARK(BM_ShapiroWilkRoyston) SIZES;
BENCHMARK(BM_B1B2) SIZES;
BENCHMARK(BM_SmirnovTwoSample) SIZES;

// The peers run after the benchmarks, their figures printed below ours.
int main(int argc, char** argv) { return benchsupport::RunWithPeers(argc, argv, {{"Rscript", "ReplicateLoop.R"}, {"/usr/bin/python3", "ReplicateLoop.py"}}); }
