#include "tasks/TaskThread.h"

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/TextUtils.h"
#include "tasks/CallBackAction.h"
#include "tasks/TaskClock.h"

namespace {

// What the destructor gives a thread before it says it is waiting longer.
constexpr int kDestructorWaitMs = 500;
// Pause between two questions to a stopped inner task that still runs.
constexpr int kInnerStopPollMs = 1000;

}  // namespace

TaskThread::TaskThread() : TaskThread(nullptr) {}

TaskThread::TaskThread(Task* inner) : Task(inner), autoDelete_(0), finish_(nullptr), stopped_(0) {
    ThreadRegistrator::Instance().Register(this);
}

TaskThread::~TaskThread() {
    Stop();
    // A deleted thread object has ended its thread before this runs; one that
    // was not deleted (against the contract) must not lose its chain under
    // the running work, so it is waited for.
    const ThreadHandle& handle = GetHandle();
    if (handle && !IsCurrentThread(handle) && !ThreadHasEnded(handle) &&
        !WaitForThread(handle, kDestructorWaitMs)) {
        Logger::Instance()->Log("Поток задачи " + ToString(GetThreadId()) +
                                " не остановился; ждём его завершения");
        while (!WaitForThread(handle, 60 * 1000)) {
        }
    }
    delete finish_;
    finish_ = nullptr;
    ThreadRegistrator::Instance().Unregister(this);
}

Task* TaskThread::Clone() { return new TaskThread(inner_ ? inner_->Clone() : nullptr); }

int TaskThread::Start() {
    if (!inner_) return 1;
    const ThreadHandle& handle = GetHandle();
    if (handle && !ThreadHasEnded(handle)) {
        KestThread::Start();  // refuses and logs: the earlier thread still runs
        return 0;
    }
    stopped_.Set(0);
    KestThread::Start();
    return 0;
}

int TaskThread::Stop() {
    stopped_.Set(1);
    running_.Set(0);
    syscore::AutoLock lock(innerMutex_);
    return inner_ ? inner_->Stop() : 0;
}

int TaskThread::IsRunning() { return Task::IsRunning(); }

double TaskThread::GetProgress() {
    syscore::AutoLock lock(innerMutex_);
    return inner_ ? inner_->GetProgress() : 0.0;
}

int TaskThread::Wait(int milliseconds) {
    // Not KestThread::Wait: it answers at once for a thread that has been
    // started but has not yet raised its running flag.
    const ThreadHandle& handle = GetHandle();
    if (!handle) return 0;
    return WaitForThread(handle, milliseconds) ? 1 : 0;
}

int TaskThread::SetParameters(ParametersSet* set) {
    if (!inner_) return Task::SetParameters(set);
    return inner_->SetParameters(set);
}

ParametersSet* TaskThread::GetParameters() { return inner_ ? inner_->GetParameters() : parameters_; }

void TaskThread::SetFinishCallback(CallBackAction* callback) {
    if (callback == finish_) return;
    delete finish_;
    finish_ = callback;
}

void TaskThread::Run() {
    const int autoDelete = autoDelete_.load();
    running_.Set(1);
    {
        // Window work of the run gives up once the thread is stopped: whoever
        // stops it may be the GUI thread, about to wait for this thread.
        GuiWaitStopCheck stopCheck([this] { return stopped_.Get() != 0; });
        if (inner_ && stopped_.Get() == 0) inner_->Start();
        running_.Set(0);
        done_.Set(1);
        if (!autoDelete) return;

        if (inner_) {
            inner_->Stop();
            while (inner_->IsRunning()) TaskSleep(kInnerStopPollMs);
        }
        if (finish_) finish_->Do();
    }
    Task* inner = nullptr;
    {
        syscore::AutoLock lock(innerMutex_);
        inner = inner_;
        inner_ = nullptr;
    }
    delete inner;
    // An auto-deleting thread owns the threshold it was given.
    delete logConfig_;
    logConfig_ = nullptr;
    ownsLogConfig_ = false;
    // When the registry has already taken the thread (exit), it deletes it.
    if (ThreadRegistrator::Instance().Unregister(this)) delete this;
}
