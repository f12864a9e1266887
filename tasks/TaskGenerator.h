#pragma once
// The job source of one Monte Carlo simulation of criterion statistics. The
// expansion turns the request into one statistic sample of N records per
// criterion and splits the N simulated samples into jobs (ranges of sample
// indices); the generator hands the jobs to whoever asks, takes the computed
// values back into the statistic samples, hands out again the jobs whose
// worker has gone silent, and reports progress and the end.
//
// The job protocol, spoken in the asker's copy of the request:
//   "ReturnGetNewJob"        the answer code of GetNewJob: 0 a job was given,
//                            50 wait, 100 every job is done, -1 not running;
//   "JobNumber", "SampleNumber", "SampleNumberFrom"
//                            the job handed out (code 0), returned unchanged;
//   "NeedWaitTimeForNewJob"  seconds to wait before asking again (50, 100);
//   "samples"                one sample per criterion with the job's values,
//                            given back with ReturnJob, which removes it.
// Job numbers, counts and samples may come from other computers: a return
// or a release that does not match a job that is out is ignored with a log
// line and writes nothing.
//
// A job always brings back one record per simulated sample, a failed
// statistic included (-1e100: the criterion could not compute it). Once
// every job is back, each statistic sample keeps only its valid values, in
// the order of the simulated samples, and the generator counts per
// criterion the values it left out. Before that the samples hold the N
// records returned so far.
//
// A job's state is 0 when free, negative while out (-P at hand-out, raised by
// one at each ageing step, free again at 0), and 10 once done. Times are the
// calendar clock of TaskClock in whole seconds.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Sync.h"
#include "criteria/framework/NotComputed.h"
#include "params/SharedList.h"
#include "tasks/Task.h"

class Sample;

class TaskGenerator : public Task {
public:
    // The times a job was last handed out and last came back.
    struct JobMarkers {
        std::uint32_t handedOut = 0;
        std::uint32_t returned = 0;
    };
    // One row of the job table, as the tests and the windows read it.
    struct JobView {
        int first;
        int size;
        int state;
    };

    static constexpr int kStateDone = 10;
    // Answer codes of GetNewJob.
    static constexpr int kJobGiven = 0;
    static constexpr int kJobWait = 50;
    static constexpr int kAllJobsDone = 100;
    static constexpr int kNotRunning = -1;

    // The worker prototype (null or owned) becomes the inner task; it never
    // runs, it is only cloned into workers. Its clones must follow the
    // simulation worker's contract: SetInner keeps the job source without
    // owning or cloning it, and SetParameters keeps a clone of the set.
    explicit TaskGenerator(Task* prototype = nullptr);
    // Lets go of the statistic samples (freed here unless a result set
    // taken with GetResult still holds them), then the Task part.
    ~TaskGenerator() override;

    // A statistic value that is not one: not a number, infinite, or at most
    // -1e100. +1e100 is a value: some statistics take it for "beyond every
    // bound".
    static bool IsFailedStatistic(double s) { return !IsComputedValue(s); }

    // "ReturnSamplesList": the statistic samples themselves, in criterion
    // order, held jointly with the generator; the last holder frees them.
    // "ReturnFailedCountList": FailedCounts() as it stands, one count per
    // criterion, in criterion order.
    ParametersSet* GetResult() override;
    // A generator over a clone of the prototype, with no jobs, not running.
    Task* Clone() override;
    int Setup(ParametersSet* request) override { return Expand(request); }
    // Reads the request (which stays the caller's), names and creates the
    // statistic samples, builds the job table and starts running. 1 on
    // success; 0 when the request lacks a key it needs or holds a value
    // that cannot be used (criteria, laws and sample sizes that break the
    // rule of SimulationRequest.h among them, told in the log), when a
    // statistic sample cannot be made, or when the generator was already
    // expanded; it then stays not running.
    int Expand(ParametersSet* request);
    // Runs only a request that was expanded: a refused one stays not
    // running, so that its run fails instead of finishing with no values.
    int Start() override;
    int GetNewJob(ParametersSet* job) override;
    // Frees a job that is out; anything else is ignored (0). -1 when not
    // running.
    int ReleaseJob(ParametersSet* job) override;
    // Writes every statistic sample to its text file in the current
    // directory; 1 when there are none, else 0.
    int SaveResults() override;
    // Percent of the jobs done; 100 with no jobs.
    double GetProgress() override;
    // The done flag, set once every job is done.
    int IsFinished() override;
    // 0 when accepted, ignored or not running; -1 when every job was done
    // before the call.
    int ReturnJob(ParametersSet* job) override;
    // The slot of the inner task hands out workers.
    Task* GetInner() override { return CreateWorker(); }

    // A new worker (owned by the caller) bound to this generator, with its
    // first job (or the answer 50 or 100) in its set. Null without a
    // prototype, when the generator is not running (its request was refused
    // or its run is over), or when the prototype's clone does not keep this
    // generator as its job source.
    Task* CreateWorker();

    // ---- read by the tests and the windows ----
    std::vector<JobView> Jobs() const;
    int Penalty() const { return penalty_; }
    unsigned Timeout() const;
    int ElementsPerJob() const { return jobSize_; }
    bool FreeSamplesOnDestroy() const { return freeSamplesOnDestroy_; }
    // Borrowed; valid while the generator lives. After the end they hold
    // the valid values only.
    const std::vector<Sample*>& StatisticSamples() const;
    // Per criterion, the failed statistics left out of its sample; zeros
    // until every job is back.
    std::vector<int> FailedCounts() const;

private:
    // The body of Expand; throws IllegalOperationException on a request it
    // cannot use.
    int ExpandRequest(const ParametersSet& request);
    // Appends the jobs that split n samples into jobs of about e each.
    void SplitJobs(int n, int e);
    // A level-2 line under the chain's threshold.
    void LogLine(const std::string& text) const;
    // The job named by "JobNumber", or -1 with a log line when the set has
    // none or it lies outside the table.
    int JobOf(const ParametersSet& job, const char* operation) const;
    // Under the lock, once every job is back: sets the done flag and leaves
    // the failed statistics out of the samples.
    void Finish();

    int jobSize_;
    int penalty_;
    unsigned timeout_;
    std::vector<int> first_;
    std::vector<int> state_;
    std::vector<int> size_;
    // Held jointly with the result sets handed out by GetResult.
    SharedList<Sample> samples_;
    std::vector<JobMarkers> markers_;
    mutable syscore::Mutex lock_;
    bool freeSamplesOnDestroy_;
    // Running sums over the done jobs: their number and their durations,
    // so that a return does not walk the whole table.
    int doneCount_;
    std::uint64_t doneSeconds_;
    bool expanded_;
    // One per criterion, set by Finish.
    std::vector<int> failedCounts_;
};
