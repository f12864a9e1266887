#pragma once
// Runs one simulation request to its end: decorates the job source (the
// generator of jobs), drives one worker thread per computing slot, watches
// the progress every 200 ms with an estimated end in the status bar, stops
// and deletes the workers when every job has come back, saves the simulated
// samples when asked and fires the request's finished event. Prepare and Run
// are called on the chain's own thread, one after the other.

#include <memory>
#include <string>
#include <vector>

#include "core/Sync.h"
#include "tasks/Task.h"

class PeerNotes;
class TaskThread;

class TaskThreadManager : public Task {
public:
    TaskThreadManager();
    // The job source (null or owned) becomes the inner task.
    explicit TaskThreadManager(Task* generator);
    // Stops the workers, waits up to a second for all of them together and
    // deletes them, then the job source (without a further stop).
    ~TaskThreadManager() override;

    // A manager over a clone of the job source; it takes its settings from
    // its own Prepare.
    Task* Clone() override;
    int Setup(ParametersSet* request) override { return Prepare(request); }
    int Start() override { return Run(); }
    // Clears the running flag, stops the job source and every worker; does
    // not wait. Returns 0. A stop that comes before Run is kept for it.
    int Stop() override;

    // Reads the request (which stays the caller's), sets the job source up
    // with it and creates the workers, not yet started. Returns 0.
    int Prepare(ParametersSet* request);
    // Runs the simulation to its end on the calling thread; returns 0. A run
    // stopped before it began starts nothing and ends as a stopped run; the
    // stop is used up at the end of the run, so a later run goes on.
    int Run();

    int WorkerCount() const { return static_cast<int>(workers_.size()); }

    // After Run: why the run could not bring every job back, when no worker
    // was left to compute them (the start failed); empty when it did not
    // fail (a stopped run is no failure).
    std::string Failure() const { return failed_.Get() != 0 ? why_ : std::string(); }

    // The maker of the network client that serves one peer of "NetIpList";
    // the network library installs it. Without one, peers get no worker.
    // The client notes there a peer it cannot use.
    using NetClientMaker = Task* (*)(const std::shared_ptr<PeerNotes>& notes);
    static void SetNetClientMaker(NetClientMaker maker);
    int LocalWorkerCount() const { return localWorkers_; }

private:
    // Writes a level-2 line under the manager's threshold.
    void LogLine(const std::string& text);
    // True while a worker's thread has not ended (started, running or
    // about to begin).
    bool AnyWorkerAlive();
    // Deletes every worker and leaves null entries.
    void DeleteWorkers();

    std::vector<TaskThread*> workers_;
    int localWorkers_;
    bool saveResults_;
    std::string finishedEvent_;
    // A deleted worker whose thread had not ended yet: it may still reach the
    // job source, which is then never deleted.
    bool workersLeftRunning_;
    // Stop may come from another thread while Run lets the workers go.
    syscore::Mutex workersMutex_;
    // Set by Stop and kept until the end of Run: Run raises the running flag
    // itself, which alone would lose a stop made between the launch of a
    // simulation and its start.
    syscore::AtomicInt stopRequested_;
    // What a failed run says of itself, set by Prepare; whether Run failed.
    std::string why_;
    // The peers the run's clients could not use; told once in the status.
    std::shared_ptr<PeerNotes> peerNotes_;
    bool onlyPeers_ = false;
    syscore::AtomicInt failed_;
};
