#include "tasks/TaskJobManager.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>

#include "core/Log.h"
#include "params/ParametersSet.h"
#include "tasks/CallBackAction.h"
#include "tasks/TaskThreadManager.h"

namespace {

// Every queue alive, for AbortAll.
std::mutex& LiveMutex() {
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

std::set<TaskJobManager*>& Live() {
    static std::set<TaskJobManager*>* const live = new std::set<TaskJobManager*>;
    return *live;
}

}  // namespace

struct TaskJobManager::RunState {
    std::mutex mutex;
    std::condition_variable ended;
    bool running = false;
};

TaskJobManager::TaskJobManager(TaskThreadManager* prototype)
    : Task(prototype), current_(nullptr), run_(std::make_shared<RunState>()), aborted_(0) {
    std::lock_guard<std::mutex> lock(LiveMutex());
    Live().insert(this);
}

void TaskJobManager::AbortAll() {
    std::lock_guard<std::mutex> lock(LiveMutex());
    for (TaskJobManager* queue : Live()) queue->Abort();
}

TaskJobManager::~TaskJobManager() {
    {
        std::lock_guard<std::mutex> lock(LiveMutex());
        Live().erase(this);
    }
    // A run still going on another thread (the program ends while a queue
    // runs) is stopped with its job and waited for: nothing it uses is
    // deleted under it.
    Abort();
    {
        std::unique_lock<std::mutex> lock(run_->mutex);
        run_->ended.wait(lock, [&] { return !run_->running; });
    }
    if (inner_ != nullptr) inner_->Stop();
    for (Jobs* job : jobs_) {
        delete job->parameters;
        delete job;
    }
    jobs_.clear();
    delete inner_;
    inner_ = nullptr;
}

int TaskJobManager::AddJob(ParametersSet* request) {
    std::unique_ptr<ParametersSet> clone(request != nullptr ? request->Clone() : new ParametersSet());
    auto job = std::make_unique<Jobs>(Jobs{clone.get(), kQueued, std::string()});
    syscore::AutoLock lock(mutex_);
    if (!open_) return 1;
    jobs_.push_back(job.release());
    clone.release();
    return 0;
}

bool TaskJobManager::HasEnded() {
    syscore::AutoLock lock(mutex_);
    return !open_;
}

void TaskJobManager::Snapshot(std::vector<ParametersSet*>& sets, std::vector<int>& statuses) {
    syscore::AutoLock lock(mutex_);
    for (const Jobs* job : jobs_) {
        sets.push_back(job->parameters);
        statuses.push_back(job->status);
    }
}

std::vector<std::pair<int, std::string>> TaskJobManager::TakeUntoldFailures() {
    std::vector<std::pair<int, std::string>> failures;
    syscore::AutoLock lock(mutex_);
    int number = 0;
    for (Jobs* job : jobs_) {
        ++number;
        if (job->failure.empty()) continue;
        failures.emplace_back(number, std::move(job->failure));
        job->failure.clear();
    }
    return failures;
}

int TaskJobManager::RemoveQueuedJob(ParametersSet* set) {
    syscore::AutoLock lock(mutex_);
    if (jobs_.empty()) return -1;
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
        if ((*it)->parameters == set && (*it)->status == kQueued) {
            delete (*it)->parameters;
            delete *it;
            jobs_.erase(it);
            return 0;
        }
    }
    return 1;
}

void TaskJobManager::SetOnFinished(CallBackAction* callback) {
    std::shared_ptr<CallBackAction> old;
    syscore::AutoLock lock(callbackMutex_);
    old.swap(onFinished_);
    onFinished_.reset(callback);
}

void TaskJobManager::SetOnJobChange(ActionButtonClick* callback) {
    std::shared_ptr<CallBackAction> old;
    syscore::AutoLock lock(callbackMutex_);
    old.swap(onJobChange_);
    onJobChange_.reset(callback);
}

std::shared_ptr<CallBackAction> TaskJobManager::Finished() {
    syscore::AutoLock lock(callbackMutex_);
    return onFinished_;
}

std::shared_ptr<CallBackAction> TaskJobManager::JobChange() {
    syscore::AutoLock lock(callbackMutex_);
    return onJobChange_;
}

// The holder keeps a replaced callback alive until its call has returned.
void TaskJobManager::Call(const std::shared_ptr<CallBackAction>& callback) {
    if (callback) callback->Do();
}

void TaskJobManager::Abort() {
    aborted_.Set(1);
    running_.Set(0);
    {
        syscore::AutoLock lock(mutex_);
        open_ = false;
    }
    syscore::AutoLock lock(currentMutex_);
    if (current_ != nullptr) current_->Stop();
}

int TaskJobManager::Start() {
    const std::shared_ptr<RunState> state = run_;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->running = true;
    }
    running_.Set(1);
    for (;;) {
        // The first job not yet run, in order of addition: jobs added while
        // another ran are taken in turn. Marked running before the lock goes,
        // so that it cannot be removed while it runs. The end is decided
        // under the same lock as an addition: a job added is either seen here
        // or refused.
        Jobs* job = nullptr;
        {
            syscore::AutoLock lock(mutex_);
            if (inner_ != nullptr && running_.Get() != 0 && aborted_.Get() == 0)
                for (Jobs* j : jobs_)
                    if (j->status == kQueued) {
                        job = j;
                        break;
                    }
            if (job == nullptr) {
                open_ = false;
                break;
            }
            job->status = kRunning;
        }
        auto threshold = std::make_unique<LogConfig>();
        threshold->SetLevel(logConfig_ != nullptr ? logConfig_->GetLevel() : 0);
        std::unique_ptr<Task> copy(inner_->Clone());
        Task::SetLogConfig(copy.get(), threshold.get());
        copy->Setup(job->parameters);
        {
            syscore::AutoLock current(currentMutex_);
            current_ = copy.get();
        }
        Call(JobChange());
        // An abort that came before the copy was reachable still ends it.
        if (aborted_.Get() != 0) copy->Stop();
        copy->Start();
        const bool finished = copy->IsFinished() != 0;
        {
            syscore::AutoLock current(currentMutex_);
            current_ = nullptr;
        }
        auto* manager = dynamic_cast<TaskThreadManager*>(copy.get());
        const std::string failure = manager ? manager->Failure() : std::string();
        copy.reset();
        threshold.reset();
        syscore::AutoLock lock(mutex_);
        job->status = finished ? kDone : kUnfinished;
        job->failure = failure;
    }
    running_.Set(0);
    Call(JobChange());
    Call(Finished());
    // The last touch of the queue: a destructor waiting for this may delete
    // it at once.
    std::lock_guard<std::mutex> lock(state->mutex);
    state->running = false;
    state->ended.notify_all();
    return 0;
}
