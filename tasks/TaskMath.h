#pragma once
// The worker of a simulation: takes jobs (runs of consecutive sample indices)
// from its job source, simulates the samples of every law, computes the
// statistic of every criterion on them and gives the values back as one
// exact sample per criterion.
//
// Sample f + k of law i is made of the draws size_i * (f + k) onwards of the
// stream seeded with seed + 7 i, so a sample is the same whichever worker
// computes it and however the simulation is split into jobs. Every law must
// therefore use exactly one draw of its generator per value.
//
// The worker's set is its own deep copy: criteria, laws (with their
// generators) and transforms belong to this worker alone. Its values follow
// the rule of SimulationRequest.h, checked where the request was read (the
// generator's expansion, a job session, a tool's own job); the worker reads
// them as they are.

#include <atomic>
#include <string>
#include <vector>

#include "tasks/Task.h"

class Distribution;
class Sample;

class TaskMath : public Task {
public:
    TaskMath();
    // Forgets the job source without stopping or deleting it.
    ~TaskMath() override;

    // A fresh worker: no job source, no set, nothing of this one's state.
    Task* Clone() override;
    // The job loop on the calling thread: 0 when the set holds no first job,
    // -1 when a sample cannot be made or the set cannot be read, 1 at the end.
    int Start() override;
    // Clears the running flag; a stop that comes before Start is kept for it
    // and makes it end before the first sample.
    int Stop() override;
    double GetProgress() override { return progress_.load(std::memory_order_relaxed); }
    // Keeps a clone of the set; the caller keeps the set.
    int SetParameters(ParametersSet* set) override;
    // The job source: kept, not cloned, not owned.
    void SetInner(Task* source) override { inner_ = source; }

    // The censoring bounds passed to the simulated samples of every law for
    // a sample type and its degrees: the degrees converted by the quantiles
    // of the first law (types 4 to 6) or into counts of the first size
    // (types 7 to 9); the count of bound entries, 2 for one bound and 3 for
    // two, is returned and 0 when the type censors nothing.
    static int CensoringBounds(int type, const std::vector<double>& degrees, const Distribution& firstLaw,
                               int firstSize, std::vector<double>& bounds);
    // The title of a statistic sample.
    static std::string StatisticTitle(const std::string& criterionName, int samples, int seed);

private:
    // One job of the loop; -1 on a sample or set that cannot be had.
    int DoJob();
    void LogLine(const std::string& text) const;

    syscore::AtomicInt holdsJob_;
    // Set by Stop and kept until Start returns: Start raises the running flag
    // itself, which alone would lose a stop made just before it.
    syscore::AtomicInt stopRequested_;
    // Written by the worker's thread only, read by others as an estimate.
    std::atomic<double> progress_;
};
