#pragma once
// A task run on a thread of its own: the outermost task of every chain that
// must not block its caller, and the wrapper of each simulation worker. It is
// registered with the thread registry for its whole life, so that threads
// still alive at exit are stopped and deleted, and it may delete itself and
// its chain when its work is done.
//
// KestThread is the first base, as the thread wrapper requires; deleting a
// TaskThread through either base ends its thread first and then destroys the
// whole object. Heap objects only.

#include <atomic>

#include "core/Sync.h"
#include "core/Thread.h"
#include "tasks/Task.h"

class CallBackAction;

class TaskThread : public KestThread, public Task {
public:
    // Registers the thread; without an inner task it has nothing to run.
    TaskThread();
    // The inner task (null or owned) becomes the work of the thread.
    explicit TaskThread(Task* inner);
    // Stops the work and waits until the thread has ended, then deletes the
    // callback and the chain and leaves the registry.
    ~TaskThread() override;

    // A thread over a clone of the inner task; auto-delete and the finish
    // callback are not copied.
    Task* Clone() override;
    // 0: the thread was started (or an earlier one still runs, and nothing
    // new is started); 1: no inner task, nothing started.
    int Start() override;
    // Clears the running flag and stops the inner task; does not wait.
    // The inner task's answer, 0 without one.
    int Stop() override;
    // The thread's own running flag: 1 while the inner task's Start runs.
    int IsRunning() override;
    // The inner task's, 0.0 once an auto-deleting run has let it go: safe
    // from any thread while the object is alive.
    double GetProgress() override;
    // 1 when the thread started last has ended within the time (also when
    // it has not yet begun its work when called); 0 on time-out, before any
    // start, and on the thread itself.
    int Wait(int milliseconds) override;
    // Passed to the inner task, which takes the set; kept when there is none.
    int SetParameters(ParametersSet* set) override;
    ParametersSet* GetParameters() override;

    // Set before Start: a run with auto-delete 1 stops and deletes the inner
    // task, calls the finish callback, deletes the log threshold and then
    // the thread object itself.
    void SetAutoDelete(int autoDelete) { autoDelete_ = autoDelete; }
    int GetAutoDelete() const { return autoDelete_; }
    // Keeps the callback (owned) and deletes the previous one.
    void SetFinishCallback(CallBackAction* callback);
    CallBackAction* GetFinishCallback() const { return finish_; }

protected:
    void Run() override;

private:
    std::atomic<int> autoDelete_;  // read once by Run; may be set while it runs
    CallBackAction* finish_;
    // Stop and GetProgress reach the inner task while an auto-deleting run
    // may let it go; the run deletes it outside the lock, since deleting a
    // chain deletes threads, which takes the registry's lock.
    syscore::Mutex innerMutex_;
    // Raised by Stop, cleared by Start: a stop that comes before the thread
    // begins its work skips the work, and window work of the run gives up.
    syscore::AtomicInt stopped_;
};
