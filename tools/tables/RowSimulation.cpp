/*
 * Runs the simulation engine on one set of sample sizes and hands back the statistics sorted, with
 * the failed ones counted. There are two routes: SimulateStatistics, which SimulateRow wraps for
 * one criterion, lets a generator deal jobs to several worker threads, while SimulateRange gives a
 * single worker its replicates directly. Both build their input with Request and finish in
 * SortValid, which is what sets ok. On any earlier return ok stays false and the message holds the
 * reason.
 */
#include "tools/tables/RowSimulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "criteria/framework/CriterionBase.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/SimulationRequest.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "transforms/ListParameters.h"

namespace tables {

namespace {

// Builds the parameter set both routes start from; null, with the message set, when the law cannot
// be parsed. The thread count must be at least 1, because the job size is divided by it.
std::unique_ptr<ParametersSet> Request(const std::vector<const CriterionBase*>& criteria, const std::string& law,
                                       const VolumeList& sizes, int replications, std::uint32_t seed,
                                       int threads, const ParametersSet* inputs, std::string& message) {
    auto request = std::make_unique<ParametersSet>();
    auto* list = new CriteriaVector;
    for (const CriterionBase* c : criteria) list->push_back(c->Clone());
    request->Set(new ParameterCriteriaList(ParamKey::CriteriaList, list));
    // The list goes into the request while still empty and is filled through the pointer, so the
    // early return below leaves no list held by a local pointer alone.
    auto* laws = new DistributionsList;
    request->Set(new ParameterDistributionsList(ParamKey::DistributionsList, laws));
    // The law is parsed once per sample, which gives the laws and the volumes below the same
    // number of entries.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Distribution* d = ParseDistribution(law, nullptr);
        if (d == nullptr) {
            message = "cannot read the law \"" + law + "\"";
            return nullptr;
        }
        laws->push_back(d);
    }
    auto* volumes = new std::vector<int>;
    for (std::int64_t n : sizes) volumes->push_back(static_cast<int>(n));
    request->Set(NewParameterVectorInt(ParamKey::sampleVolumeList, volumes));
    request->Set(NewParameterInt(ParamKey::SampleNumber, replications));
    // The signed cast keeps the value for seeds from RowSeed, which clears the top bit.
    request->Set(NewParameterInt(ParamKey::RNGSeed, static_cast<int>(seed)));
    request->Set(NewParameterInt(ParamKey::NumberOfThreads, threads));
    request->Set(NewParameterInt(ParamKey::FreeSamplesOnDestroy, 1));
    // Aims at about sixteen jobs per thread, but no job under 100 replicates: 20000 replications
    // on 4 threads give 20000 / 64 = 312 a job, while 2000 would give 31 and are raised to 100.
    request->Set(NewParameterInt(ParamKey::ElementsPerThread, std::max(100, replications / (threads * 16))));
    request->Set(NewParameterInt(ParamKey::SampleToTestIndex, 0));
    if (inputs != nullptr) request->Merge(*inputs);
    // The criteria's other declared inputs with their defaults, as a window
    // would leave them.
    for (const CriterionBase* c : criteria) request->Merge(c->declaredParameters);
    return request;
}

// A job source of one job, the replicates of a range, for a worker of the
// engine: it keeps the statistics the worker returns.
class RangeJob : public Task {
public:
    // The worker already holds its one job, so every request for another is answered with the end
    // of the work, both in the job and as the return value.
    int GetNewJob(ParametersSet* job) override {
        if (job != nullptr) job->Set(NewParameterInt(ParamKey::ReturnGetNewJob, TaskGenerator::kAllJobsDone));
        return TaskGenerator::kAllJobsDone;
    }
    // Accepts exactly one sample, the statistics of one criterion. Anything else leaves returned
    // false, which SimulateRange reports as a refusal. The values are copied out, so they do not
    // depend on how long the job's sample lives.
    int ReturnJob(ParametersSet* job) override {
        Parameter* p = job != nullptr ? job->Get(ParamKey::samples) : nullptr;
        const std::vector<Sample*>* samples = p != nullptr ? p->GetSamples() : nullptr;
        if (samples == nullptr || samples->size() != 1 || samples->front() == nullptr) return 0;
        const Sample& s = *samples->front();
        values.resize(static_cast<std::size_t>(s.Count()));
        for (int i = 0; i < s.Count(); ++i) values[static_cast<std::size_t>(i)] = s.xa(i);
        returned = true;
        return 0;
    }
    std::vector<double> values;
    bool returned = false;
};

// The valid values sorted (absolute values for the absolute-value kind),
// the others added to the failures counted so far.
void SortValid(const std::vector<double>& values, bool absolute, RowRun& run) {
    run.sorted.reserve(values.size());
    for (double s : values) {
        // The finite test has to catch NaN, which passes the magnitude comparison and would break
        // the ordering std::sort needs.
        if (!std::isfinite(s) || std::fabs(s) >= 1e100) {
            ++run.failures;
            continue;
        }
        run.sorted.push_back(absolute ? std::fabs(s) : s);
    }
    std::sort(run.sorted.begin(), run.sorted.end());
    // Set even when no value was valid, so a caller has to look at failures and at the size of
    // sorted as well.
    run.ok = true;
}

}  // namespace

RowRun SimulateRange(const CriterionBase& criterion, const std::string& law, const VolumeList& sizes, int from,
                     int count, std::uint32_t seed) {
    RowRun run;
    std::unique_ptr<ParametersSet> request = Request({&criterion}, law, sizes, count, seed, 1, nullptr, run.message);
    if (request == nullptr) return run;
    // These three parameters make the request a job already dealt: where its replicates begin, its
    // number, and the answer that a job was given.
    request->Set(NewParameterInt(ParamKey::SampleNumberFrom, from));
    request->Set(NewParameterInt(ParamKey::JobNumber, 0));
    request->Set(NewParameterInt(ParamKey::ReturnGetNewJob, TaskGenerator::kJobGiven));
    // No generator reads this request: the worker is handed it directly.
    if (const std::string fault = SimulationRequestFault(*request); !fault.empty()) {
        run.message = "the engine refused the simulation: " + fault;
        return run;
    }
    // The worker is given the addresses of the source and the request. Declared last, it is
    // destroyed first, while both still exist.
    RangeJob source;
    TaskMath worker;
    worker.SetInner(&source);
    worker.SetParameters(request.get());
    // A count of 0 skips the worker and yields an empty run with ok set, which the first round of
    // BuildRow can ask for when the probe already covers it.
    if (count > 0 && (worker.Start() != 1 || !source.returned)) {
        run.message = "the engine refused the simulation";
        return run;
    }
    SortValid(source.values, criterion.CriticalRegionKind() == kAbsoluteTail, run);
    return run;
}

RowRun SimulateRow(const CriterionBase& criterion, const std::string& law, const VolumeList& sizes,
                   int replications, std::uint32_t seed, int threads) {
    return SimulateStatistics({&criterion}, law, sizes, replications, seed, threads, nullptr).front();
}

std::vector<RowRun> SimulateStatistics(const std::vector<const CriterionBase*>& criteria, const std::string& law,
                                       const VolumeList& sizes, int replications, std::uint32_t seed, int threads,
                                       const ParametersSet* inputs) {
    std::vector<RowRun> runs(criteria.size());
    // Gives every run the same message and returns a copy of them all, so the result has one entry
    // per criterion on failure too.
    auto fail = [&runs](const std::string& message) {
        for (RowRun& r : runs) r.message = message;
        return runs;
    };
    threads = std::max(1, threads);
    std::string message;
    std::unique_ptr<ParametersSet> request =
        Request(criteria, law, sizes, replications, seed, threads, inputs, message);
    if (request == nullptr) return fail(message);
    TaskGenerator generator(new TaskMath);
    if (generator.Expand(request.get()) != 1) return fail("the engine refused the simulation");
    // All workers are created before the first thread starts: the threads hold references to the
    // vector's elements, which a reallocation would invalidate.
    std::vector<std::unique_ptr<Task>> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(generator.CreateWorker());
    std::vector<std::thread> running;
    for (auto& w : workers) running.emplace_back([&w] { w->Start(); });
    // Once every job is back, the workers still waiting for one are stopped.
    while (generator.IsFinished() != 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Every worker is told to stop before the first join, as a join on one still waiting for a job
    // would not return.
    for (auto& w : workers) w->Stop();
    for (auto& r : running) r.join();

    // The engine has left the failed statistics out and counted them; the
    // values at +1e100 it keeps are no use to a table either.
    const std::vector<Sample*>& statistics = generator.StatisticSamples();
    const std::vector<int> failed = generator.FailedCounts();
    if (statistics.size() != criteria.size() || failed.size() != criteria.size())
        return fail("the engine gave no statistics");
    for (std::size_t c = 0; c < criteria.size(); ++c) {
        const Sample& values = *statistics[c];
        std::vector<double> raw(static_cast<std::size_t>(values.Count()));
        for (int i = 0; i < values.Count(); ++i) raw[static_cast<std::size_t>(i)] = values.xa(i);
        // The engine's own count goes in first, because SortValid adds to it instead of resetting
        // it.
        runs[c].failures = failed[c];
        SortValid(raw, criteria[c]->CriticalRegionKind() == kAbsoluteTail, runs[c]);
    }
    return runs;
}

}  // namespace tables
