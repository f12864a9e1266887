#include "core/Thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/TextUtils.h"
#include "platform/Threads.h"

// One operating-system thread. The thread itself holds a reference until its
// entry has returned, so whoever drops the last reference joins a thread that
// has already ended (or, being that thread, detaches itself).
struct ThreadState {
    platform::NativeThread thread{};
    bool started = false;
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    ThreadEntry entry = nullptr;
    void* argument = nullptr;
    std::mutex joinMutex;
    bool joined = false;

    // Joins the thread, once; never on the thread itself. Returns when the
    // thread has gone, its thread-local cleanups included.
    void Join() {
        if (!started || platform::IsCallingThread(thread)) return;
        std::lock_guard<std::mutex> lock(joinMutex);
        if (joined) return;
        platform::JoinNativeThread(thread);
        joined = true;
    }

    // The last handle going on the thread itself can only let it go.
    ~ThreadState() {
        if (started && !joined && platform::IsCallingThread(thread))
            platform::DetachNativeThread(thread);
        else
            Join();
    }
};

namespace {

constexpr int kStopWaitMs = 1000;

void* ThreadMain(void* raw) {
    auto* self = static_cast<ThreadHandle*>(raw);
    ThreadState& state = **self;
    state.entry(state.argument);
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.finished = true;
    }
    state.ended.notify_all();
    delete self;
    return nullptr;
}

bool WaitUntil(const ThreadHandle& handle, std::chrono::steady_clock::time_point deadline) {
    // A thread never sees itself end; a destructor run on its own thread
    // (a Run that deletes its object) must not sit out the whole time.
    if (!handle || IsCurrentThread(handle)) return false;
    std::unique_lock<std::mutex> lock(handle->mutex);
    return handle->ended.wait_until(lock, deadline, [&] { return handle->finished; });
}

std::chrono::steady_clock::time_point DeadlineAfter(int milliseconds) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
}

}  // namespace

ThreadHandle BeginThread(ThreadEntry entry, std::size_t stackSize, void* argument) {
    if (!entry) return nullptr;
    auto state = std::make_shared<ThreadState>();
    state->entry = entry;
    state->argument = argument;

    auto* threadRef = new ThreadHandle(state);
    platform::NativeThread thread{};
    if (!platform::StartNativeThread(&ThreadMain, threadRef, stackSize, thread)) {
        delete threadRef;
        return nullptr;
    }
    state->thread = thread;
    state->started = true;
    return state;
}

bool WaitForThread(const ThreadHandle& handle, int milliseconds) {
    return WaitUntil(handle, DeadlineAfter(milliseconds));
}

bool WaitForAll(int count, const ThreadHandle* handles, int milliseconds) {
    const auto deadline = DeadlineAfter(milliseconds);
    bool all = true;
    for (int i = 0; i < count; ++i)
        if (!WaitUntil(handles[i], deadline)) all = false;
    return all;
}

bool ThreadHasEnded(const ThreadHandle& handle) {
    if (!handle) return false;
    std::lock_guard<std::mutex> lock(handle->mutex);
    return handle->finished;
}

bool IsCurrentThread(const ThreadHandle& handle) {
    return handle && platform::IsCallingThread(handle->thread);
}

int GetProcessorCount() { return platform::OnlineProcessorCount(); }

std::uint32_t CurrentThreadId() { return platform::CallingThreadId(); }

// ---- KestThread ----------------------------------------------------------

// State that the running thread touches after Run returns: a Run that deletes
// its own object must not leave the thread writing into freed memory.
struct KestThread::Shared {
    syscore::Mutex mutex;
    int running = 0;
    bool done = false;      // the thread is through with the object (Run returned or skipped)
    bool orphaned = false;  // the object was deleted while Run ran: the thread frees it
    std::atomic<std::uint32_t> threadId{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> end{false};  // RequestEnd: stop, but Run still runs
};

struct KestThread::StartRecord {
    KestThread* object;
    std::shared_ptr<Shared> shared;
};

namespace {

void WaitUntilEnded(const ThreadHandle& handle) {
    while (!WaitForThread(handle, 60 * 60 * 1000)) {
    }
}

}  // namespace

KestThread::KestThread() : shared_(std::make_shared<Shared>()) {}

KestThread::~KestThread() {
    if (!handle_) {
        static LogConfig config;
        if (Logger::IsEnabled(3, &config))
            Logger::Instance()->Log("@@@@@@@@@@@@  CALL KestThread::~KestThread  WITHOUT destroy thread " +
                                    ToString(CurrentThreadId()) + " 0");
        return;
    }
    // Reached with a live thread only by an object that was not deleted (a
    // local or a member): its storage must outlive the thread.
    StopAndJoin();
}

void KestThread::StopAndJoin() {
    if (!handle_ || IsCurrentThread(handle_)) return;
    if (!StopAndWait()) {
        LogWaiting();
        WaitUntilEnded(handle_);
    }
    // Joined here, not by whichever copy of the handle goes last: the
    // thread's own copy may outlast this one by a moment, and the thread
    // would then be detached while it still runs its exit.
    handle_->Join();
}

void KestThread::operator delete(KestThread* self, std::destroying_delete_t) {
    if (!self->HandOverToThread()) Dispose(self);
}

void* KestThread::operator new(std::size_t size) { return ::operator new(size); }

void KestThread::operator delete(void* storage) { ::operator delete(storage); }

void KestThread::Dispose(KestThread* self) {
    void* storage = dynamic_cast<void*>(self);  // the whole object, whatever the base order
    self->~KestThread();                         // virtual: the subclass's destructors first
    KestThread::operator delete(storage);
}

bool KestThread::HandOverToThread() {
    if (!handle_ || IsCurrentThread(handle_) || ThreadHasEnded(handle_)) return false;
    // The object is still whole: a task's own stop reaches its Run.
    if (auto* task = dynamic_cast<StoppableTask*>(this)) task->Stop();
    if (joinOnDelete_) {
        StopAndJoin();
        return false;
    }
    if (StopAndWait()) return false;
    const std::shared_ptr<Shared> shared = shared_;
    bool handed = false;
    {
        syscore::AutoLock lock(shared->mutex);
        if (!shared->done) {
            // From here on the thread may free the object at any moment.
            shared->orphaned = handed = true;
        }
    }
    if (handed) {
        Logger::Instance()->Log("Поток " + ToString(shared->threadId.load()) +
                                " не остановился; он отпущен и освободится, когда закончит работу");
        return true;
    }
    WaitUntilEnded(handle_);  // Run has returned: the thread is ending
    return false;
}

bool KestThread::StopAndWait() {
    if (!handle_ || IsCurrentThread(handle_)) return true;
    RequestStop();  // first: a thread that has not begun Run yet then skips it
    return ThreadHasEnded(handle_) || WaitForThread(handle_, kStopWaitMs);
}

void KestThread::LogWaiting() {
    Logger::Instance()->Log("Поток " + ToString(GetThreadId()) + " не остановился; ждём его завершения");
}

int KestThread::Start() {
    if (handle_ && !ThreadHasEnded(handle_)) {
        Logger::Instance()->Log("Поток " + ToString(GetThreadId()) +
                                " ещё не завершился; повторно не запущен");
        return -1;
    }
    // Held until handle_ is stored: the thread takes this lock before Run, so
    // a Run that deletes its object sees the handle.
    syscore::AutoLock lock(shared_->mutex);
    shared_->stop = false;
    shared_->end = false;
    shared_->running = 0;
    shared_->done = false;
    shared_->orphaned = false;
    auto* record = new StartRecord{this, shared_};
    handle_ = BeginThread(&KestThread::ThreadProc, kThreadStackSize, record);
    if (!handle_) delete record;
    return 0;
}

unsigned KestThread::ThreadProc(void* raw) {
    std::unique_ptr<StartRecord> record(static_cast<StartRecord*>(raw));
    Shared& shared = *record->shared;
    shared.threadId = CurrentThreadId();
    bool run = false;
    {
        // A stop asked before Run began skips Run.
        syscore::AutoLock lock(shared.mutex);
        if (!shared.stop) {
            shared.running = 1;
            run = true;
        }
    }
    if (run) {
        // A stop asked of the thread reaches the long loops of its Run
        // (StopPoll) and lets go of its waits for the GUI thread.
        GuiWaitStopCheck stopCheck([&shared] { return shared.stop.load(); });
        try {
            record->object->Run();  // may delete the object
        } catch (const std::exception& e) {
            Logger::Instance()->Log(std::string("Необработанное исключение в рабочем потоке: ") + e.what());
        } catch (...) {
            Logger::Instance()->Log("Необработанное исключение в рабочем потоке");
        }
    }
    bool orphaned = false;
    {
        syscore::AutoLock lock(shared.mutex);
        shared.running = 0;
        shared.done = true;
        orphaned = shared.orphaned;
    }
    if (orphaned) Dispose(record->object);
    return 0;
}

bool KestThread::Wait(int milliseconds) {
    if (!IsRunning()) return false;
    return WaitForThread(handle_, milliseconds);
}

int KestThread::IsRunning() const {
    syscore::AutoLock lock(shared_->mutex);
    return shared_->running;
}

std::uint32_t KestThread::GetThreadId() const { return shared_->threadId; }

bool KestThread::Shutdown() { return StopAndWait(); }

void KestThread::RequestStop() { shared_->stop = true; }

void KestThread::RequestEnd() { shared_->end = true; }

bool KestThread::StopRequested() const { return shared_->stop || shared_->end; }

// ---- ThreadRegistrator ---------------------------------------------------

namespace {

struct RegistryExit {
    ThreadRegistrator* registry;
    ~RegistryExit() { registry->StopAll(); }
};

}  // namespace

ThreadRegistrator& ThreadRegistrator::Instance() {
    static ThreadRegistrator* registry = new ThreadRegistrator;
    static RegistryExit atExit{registry};
    return *registry;
}

ThreadRegistrator::~ThreadRegistrator() { StopAll(); }

void ThreadRegistrator::Register(KestThread* thread) {
    syscore::AutoLock lock(mutex_);
    threads_.insert(thread);
}

void ThreadRegistrator::SetOwned(KestThread* thread) {
    syscore::AutoLock lock(mutex_);
    if (threads_.count(thread) > 0) owned_.insert(thread);
}

bool ThreadRegistrator::Unregister(KestThread* thread) {
    syscore::AutoLock lock(mutex_);
    owned_.erase(thread);
    // Left running by StopAll: nobody else frees it.
    if (threads_.erase(thread) > 0 || left_.erase(thread) > 0) return true;
    // Taken and still awaited: StopAll deletes it.
    taken_.erase(thread);
    return false;
}

void ThreadRegistrator::ForEach(FunctionRef<void(KestThread&)> visit) {
    syscore::AutoLock lock(mutex_);
    for (KestThread* thread : threads_) visit(*thread);
}

std::size_t ThreadRegistrator::Count() {
    syscore::AutoLock lock(mutex_);
    return threads_.size();
}

void ThreadRegistrator::StopAll() {
    std::vector<KestThread*> list;
    {
        // An owned thread stays: deleting it here would free it under its
        // owner, which deletes it again when it ends.
        syscore::AutoLock lock(mutex_);
        for (KestThread* thread : threads_)
            if (owned_.count(thread) == 0) list.push_back(thread);
        for (KestThread* thread : list) threads_.erase(thread);
        taken_.insert(list.begin(), list.end());
    }
    if (list.empty()) return;

    for (KestThread* thread : list)
        if (auto* task = dynamic_cast<StoppableTask*>(thread)) task->Stop();

    std::vector<ThreadHandle> handles;
    for (KestThread* thread : list)
        if (thread->GetHandle()) handles.push_back(thread->GetHandle());
    WaitForAll(static_cast<int>(handles.size()), handles.data(), 1000);

    for (KestThread* thread : list) {
        bool leave = false;
        std::uint32_t id = 0;
        {
            // Decided under the lock that its Unregister takes: a thread that
            // has unregistered is only ending and is deleted here; one still
            // running frees itself when it unregisters.
            syscore::AutoLock lock(mutex_);
            if (taken_.erase(thread) > 0) {
                const ThreadHandle& handle = thread->GetHandle();
                leave = handle && !ThreadHasEnded(handle);
                if (leave) left_.insert(thread);
                id = thread->GetThreadId();  // a thread left may be gone after the lock
            }
        }
        if (leave) {
            // Deleting it would pull the object from under its running thread.
            Logger::Instance()->Log("Поток " + ToString(id) +
                                    " продолжает работать после остановки всех потоков; он оставлен");
            continue;
        }
        delete thread;
    }
}
