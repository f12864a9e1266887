#pragma once
// The task between a simulation chain's thread and its thread manager. The
// thread passes only the set-up on, so the job keeps its own copy of the
// request until the thread runs it, then prepares and runs the manager on it.

#include "tasks/Task.h"

class CallBackAction;

class TaskJob : public Task {
public:
    // The manager (null or owned) becomes the inner task for good.
    explicit TaskJob(Task* manager);
    // Stops the manager, gives it up to a second while it still runs, then
    // deletes the manager and the finish callback.
    ~TaskJob() override;

    // A job cannot be cloned: null.
    Task* Clone() override;
    // Keeps a clone of the request (which stays the caller's); returns 0.
    int Setup(ParametersSet* request) override;
    // Runs the job on the calling thread: the manager's set-up with the kept
    // request, the manager's start, then the finish callback; returns 0.
    int Start() override;
    // Stops the job and passes the stop on to the manager, so that stopping
    // the chain's thread ends the simulation; the manager's answer, 0 without.
    // A stop that comes before Start is kept for it.
    int Stop() override;
    // The manager given to the constructor stays: does nothing.
    void SetInner(Task* prototype) override;

    // Keeps the callback called at the end of each run (the job owns it) and
    // deletes the previous one.
    void SetFinishCallback(CallBackAction* callback);

private:
    CallBackAction* finish_;
    // Set by Stop and kept until Start returns: Start raises the running flag
    // itself, which alone would lose a stop made just before it.
    syscore::AtomicInt stopRequested_;
};
