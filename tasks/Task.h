#pragma once
// The base of every task of the engine. A task is configured by a parameter
// set, started and stopped, reports progress and its end, hands out and takes
// back jobs when it is a job source, and returns its result as a new set. A
// task may decorate one inner task, which it owns: the result, the set-up,
// the progress, the end and the return of jobs pass down the chain, the rest
// acts on the task alone.

#include <string>

#include "core/Sync.h"
#include "core/Thread.h"

class LogConfig;
class ParametersSet;

// Whatever hands out a result: a new set owned by the caller, or null.
class IReturnResult {
public:
    virtual ~IReturnResult() = default;
    virtual ParametersSet* GetResult() = 0;
};

class Task : public IReturnResult, public StoppableTask, private syscore::Noncopyable {
public:
    Task();

    // The inner task's result; null without one.
    ParametersSet* GetResult() override;
    // A plain Task over the inner task's clone, with this task's running flag
    // and a clone of its parameter set.
    virtual Task* Clone();
    // Stops and deletes the inner task, deletes the own parameter set, and
    // deletes the log threshold when this task owns it.
    ~Task() override;
    // The inner task's set-up with the same set (which stays the caller's);
    // 0 without an inner task.
    virtual int Setup(ParametersSet* request);
    // Does the task's work. The base only raises the running flag; returns 1.
    virtual int Start();
    // Asks the work to end early, without waiting; the base clears the
    // running flag and returns 0.
    int Stop() override;
    virtual int IsRunning();
    // The job protocol; -1 from a task that is not a job source.
    virtual int GetNewJob(ParametersSet* job);
    virtual int ReleaseJob(ParametersSet* job);
    virtual int SaveResults();
    // Percent of the work done: the inner task's, 0.0 without one.
    virtual double GetProgress();
    // The inner task's answer; the done flag without an inner task.
    virtual int IsFinished();
    // Passed on to the inner task; -1 without one.
    virtual int ReturnJob(ParametersSet* job);
    // Nonzero when the task ended within the time; the base has nothing to
    // wait for and answers 1 at once.
    virtual int Wait(int milliseconds);
    // Asks the task to fire the named event with itself as the sender; the
    // base does nothing.
    virtual int Notify(const std::string& event);
    // Keeps the set (the task owns it) and deletes the previous one.
    virtual int SetParameters(ParametersSet* set);
    virtual void SetSimulationSets(ParametersSet* simulationRequest, ParametersSet* tableResults);
    // The own set, still owned by the task.
    virtual ParametersSet* GetParameters();
    // Deletes the inner task without stopping it and decorates a clone of
    // the prototype, which stays the caller's. Only on a task that is idle.
    virtual void SetInner(Task* prototype);
    virtual Task* GetInner();

    // Gives the threshold to the task and to every task down its chain; no
    // ownership changes. Only on a chain that is not running.
    static void SetLogConfig(Task* task, LogConfig* threshold);
    // Makes the task delete its threshold when it is destroyed.
    static void SetOwnsLogConfig(Task* task);

    LogConfig* GetLogConfig() const { return logConfig_; }

protected:
    // A decorator: the inner task (null or owned) becomes this task's.
    explicit Task(Task* inner);

    Task* inner_;
    ParametersSet* parameters_;
    syscore::AtomicInt running_;
    LogConfig* logConfig_;
    bool ownsLogConfig_;
    syscore::AtomicInt done_;
};
