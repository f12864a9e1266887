#pragma once
// Worker threads: the thread wrapper, the registry of live task threads that
// is stopped at exit, and the small thread functions.

#include <cstdint>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "core/FunctionRef.h"
#include "core/Sync.h"

// A started operating-system thread; empty (null) when creation failed.
// Copies share the thread. Releasing the last copy of a thread that has ended
// joins it; a thread that is still running is never killed, only detached.
struct ThreadState;
using ThreadHandle = std::shared_ptr<ThreadState>;

using ThreadEntry = unsigned (*)(void* argument);

// Stack size of the task and network threads. Threads never get less than the
// platform's default stack, which is larger.
constexpr std::size_t kThreadStackSize = 100000;

// Creates and starts a thread on entry(argument) with a stack of at least
// stackSize bytes (and at least the platform default). Null on failure.
ThreadHandle BeginThread(ThreadEntry entry, std::size_t stackSize, void* argument);

// True only when the thread ended within the time; false on time-out, for a
// null handle and, at once, on the thread itself.
bool WaitForThread(const ThreadHandle& handle, int milliseconds);

// True only when every thread ended within the time; false when one did not
// or a handle is null.
bool WaitForAll(int count, const ThreadHandle* handles, int milliseconds);

// True once the thread's entry has returned.
bool ThreadHasEnded(const ThreadHandle& handle);

// True when called on the thread itself.
bool IsCurrentThread(const ThreadHandle& handle);

// The processors the operating system reports (at least 1).
int GetProcessorCount();

// The calling thread's identifier.
std::uint32_t CurrentThreadId();

// What the registry needs of a task: its stop operation. The task classes
// derive from it; a task thread derives from both this and KestThread.
class StoppableTask {
public:
    virtual ~StoppableTask() = default;
    // Clears the task's running flag and returns its new value, 0.
    virtual int Stop() = 0;
};

// Base of every worker thread: Start runs the subclass's Run on a thread of
// its own.
//
// Deleting the object (delete, or a smart pointer's delete) first ends its
// thread, before any destructor runs, so no subclass is ever torn down under
// its own Run: a thread that has not begun Run skips it, a running Run is
// asked to stop (RequestStop, and Stop when the object is a StoppableTask, as
// at exit) and given a second. When it has not returned by
// then, delete returns at once and the thread destroys and frees the object
// itself as soon as Run returns. Run may delete its own object, as the last
// thing it does. A subclass must not declare an operator delete of its own,
// and lists KestThread as its first base (a later base makes GCC warn, wrongly,
// about freeing a pointer with an offset).
//
// A subclass whose Run returns promptly once asked to stop calls JoinOnDelete
// in its constructor: delete then waits for its thread without limit and
// never hands the object over.
//
// An object that is not deleted (a local or a member) has no such hook: its
// owner ends the thread (Shutdown, Wait) before it goes, and its destructor
// otherwise waits, without limit, until the thread has ended. Either way the
// thread is joined before the object is gone.
class KestThread {
public:
    KestThread();
    // Ends the thread as described above; logs an object never started.
    virtual ~KestThread();

    KestThread(const KestThread&) = delete;
    KestThread& operator=(const KestThread&) = delete;

    // Ends the thread (or hands the object to it) before the destructors run.
    void operator delete(KestThread* self, std::destroying_delete_t);
    // The plain pair, for the destroying delete above and for a constructor
    // that throws.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage);

    // Starts the thread and returns 0 without waiting for it to begin. While
    // an earlier thread of this object has not ended, nothing is started: the
    // refusal is logged and -1 returned. A failed thread creation leaves a
    // null handle and still returns 0.
    int Start();

    // False at once when the running flag is 0 (not started, not yet begun
    // or finished); otherwise true only when the thread ends within the time.
    bool Wait(int milliseconds);

    // 1 while Run executes.
    int IsRunning() const;

    // The thread's identifier, written by the thread when it begins; 0 before.
    std::uint32_t GetThreadId() const;

    // Null until Start; kept after the thread ends.
    const ThreadHandle& GetHandle() const { return handle_; }

    // Asks the thread to stop (RequestStop) and gives it up to a second to
    // end; true when it has ended (or never ran). Never kills it.
    bool Shutdown();
    // Asks the thread to stop (RequestStop), waits without limit until it
    // has ended and joins it. At once when never started or on the thread
    // itself.
    void StopAndJoin();

    // Asks Run to return soon. Run implementations poll StopRequested; a
    // thread that has not begun Run yet skips it.
    void RequestStop();
    // The same for a caller that waits for what Run does last: Run is not
    // skipped, and StopRequested is true from its start.
    void RequestEnd();
    bool StopRequested() const;

protected:
    virtual void Run() = 0;

    // Called by a constructor, before Start: see above.
    void JoinOnDelete() { joinOnDelete_ = true; }

private:
    struct Shared;
    struct StartRecord;
    static unsigned ThreadProc(void* startRecord);
    // Runs the destructors and frees the storage of a heap object.
    static void Dispose(KestThread* self);
    bool StopAndWait();
    // True when the thread still runs Run and now owns the object.
    bool HandOverToThread();
    void LogWaiting();

    ThreadHandle handle_;
    std::shared_ptr<Shared> shared_;  // outlives the object while its thread runs
    bool joinOnDelete_ = false;
};

// The task threads that are alive; at exit each is stopped and deleted.
class ThreadRegistrator : private syscore::Noncopyable {
public:
    // The single registry. It is never freed: a thread that unregisters late
    // at exit still finds it. StopAll runs when the program exits.
    static ThreadRegistrator& Instance();

    ~ThreadRegistrator();

    // A pointer already present stays once.
    void Register(KestThread* thread);
    // Marks a registered thread as one that another task owns and deletes
    // (a simulation's worker, deleted by its manager): StopAll neither stops
    // nor deletes it, as its owner's stop reaches it and its owner's end
    // deletes it; it stays registered until its destructor unregisters it.
    void SetOwned(KestThread* thread);
    // Removes the pointer; true when it was registered, or when StopAll took
    // it but had to leave it running. A task thread that deletes itself does
    // so only when this returns true: otherwise StopAll deletes it.
    bool Unregister(KestThread* thread);
    // Calls visit for each registered thread with the registry locked: no
    // thread leaves it, and so none that deletes itself is freed, during the
    // call. visit copies what it shows; it must not register, unregister,
    // delete or wait for a task thread.
    void ForEach(FunctionRef<void(KestThread&)> visit);
    // The threads registered now.
    std::size_t Count();
    // Takes every registered thread that is not owned (SetOwned) out of the
    // registry, stops the tasks, waits up to one second for the threads and
    // deletes them. A thread that is still running then is left alone rather
    // than deleted under it.
    void StopAll();

private:
    ThreadRegistrator() = default;

    std::set<KestThread*> threads_;
    // The registered threads that their owners delete.
    std::set<KestThread*> owned_;
    // Taken by a StopAll that has not yet decided their fate, and those it
    // left running.
    std::set<KestThread*> taken_;
    std::set<KestThread*> left_;
    syscore::Mutex mutex_;
};
