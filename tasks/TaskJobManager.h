#pragma once
// The queue of whole simulations behind the simulation-study window. Each
// added request becomes a job; the queue's run (its Start, on a long-lived
// task thread) runs the jobs one after another in order of addition, each on
// a fresh clone of the prototype thread manager, and calls the job-change
// callback when a job starts and once more at the end, then the finished
// callback. Adding, looking at and removing jobs and replacing the callbacks
// come from the GUI thread while the run goes on. Once a run has found no
// queued job left (or was stopped) the queue takes no more jobs, decided
// under the lock that adding takes, so that no job is left behind unrun.

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Sync.h"
#include "tasks/Task.h"

class ActionButtonClick;
class CallBackAction;
class TaskThreadManager;

class TaskJobManager : public Task {
public:
    struct Jobs {
        ParametersSet* parameters;  // the queue's own clone of the request
        int status;                 // 0 queued, 1 running, 100 done, 2 unfinished
        std::string failure;        // why an unfinished job could not run, until TakeUntoldFailures takes it
    };

    static constexpr int kQueued = 0;
    static constexpr int kRunning = 1;
    static constexpr int kDone = 100;
    // Ended without every job of its simulation back (stopped, or its
    // workers and peers gone): its results were not saved.
    static constexpr int kUnfinished = 2;

    // The prototype (null or owned) becomes the inner task.
    explicit TaskJobManager(TaskThreadManager* prototype);
    // Stops the job that still runs, if any, and waits for the run to
    // return before anything is deleted.
    ~TaskJobManager() override;

    // A queue is never cloned: null.
    Task* Clone() override { return nullptr; }
    int Setup(ParametersSet* request) override { return AddJob(request); }
    // The queue's run; returns 0 when no queued job is left or the queue was
    // stopped. A stop lets the job that runs finish.
    int Start() override;
    // The prototype is given only to the constructor.
    void SetInner(Task*) override {}

    // Appends a clone of the request (which stays the caller's): 0, and the
    // run that goes on, or the first one, runs it. 1, nothing added, once a
    // run has ended or the queue was aborted: the caller needs a new queue.
    int AddJob(ParametersSet* request);
    // True once a run has ended or the queue was aborted: it takes no jobs.
    bool HasEnded();
    // Every job in queue order: the queue's own sets (valid until the job is
    // removed or the queue destroyed) and their statuses.
    void Snapshot(std::vector<ParametersSet*>& sets, std::vector<int>& statuses);
    // The jobs that could not run (no worker was left to compute them), not
    // handed out before, each once: its number in the queue (from 1) and why.
    std::vector<std::pair<int, std::string>> TakeUntoldFailures();
    // Removes the queued job of this very set: 0 removed, 1 not found or not
    // queued, -1 empty queue.
    int RemoveQueuedJob(ParametersSet* set);
    // Keep the callback (owned) in place of the previous one, which goes once
    // every call of it in progress has returned.
    void SetOnFinished(CallBackAction* callback);
    void SetOnJobChange(ActionButtonClick* callback);

    // A stop that also ends the simulation of the job that runs.
    void Abort();
    // Abort of every queue alive: the program's exit calls it before the
    // thread registry stops and deletes the threads, so that a queue's
    // thread ends within the registry's wait instead of being left running
    // its simulation.
    static void AbortAll();

private:
    void Call(const std::shared_ptr<CallBackAction>& slot);
    std::shared_ptr<CallBackAction> Finished();
    std::shared_ptr<CallBackAction> JobChange();

    std::list<Jobs*> jobs_;
    // Under mutex_: false for good from the end of a run or an abort.
    bool open_ = true;
    syscore::Mutex mutex_;
    // The callbacks are read and replaced under a lock of their own, not
    // held while one is called.
    std::shared_ptr<CallBackAction> onFinished_;
    std::shared_ptr<CallBackAction> onJobChange_;
    syscore::Mutex callbackMutex_;
    // The copy of the prototype whose simulation runs, under its own lock so
    // that Abort reaches it while the run goes on.
    Task* current_;
    syscore::Mutex currentMutex_;
    // Whether a run is going on; held by the run as well, so that the run
    // can say it is over without touching the queue, which may then go.
    struct RunState;
    std::shared_ptr<RunState> run_;
    syscore::AtomicInt aborted_;
};
