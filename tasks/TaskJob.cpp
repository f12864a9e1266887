#include "tasks/TaskJob.h"

#include "core/GuiThread.h"
#include "params/ParametersSet.h"
#include "tasks/CallBackAction.h"
#include "tasks/TaskClock.h"

namespace {

// Time a stopped manager is given to let its workers go, and how often it
// is asked meanwhile whether it still runs.
constexpr int kStopPauseMs = 1000;
constexpr int kStopPollMs = 10;

}  // namespace

TaskJob::TaskJob(Task* manager) : Task(manager), finish_(nullptr), stopRequested_(0) {}

TaskJob::~TaskJob() {
    if (inner_) inner_->Stop();
    // Only a manager still at work is waited for: a chain whose run is over
    // must not hold its thread a second longer, which at exit would outlast
    // the wait for every thread.
    for (int waited = 0; inner_ && inner_->IsRunning() && waited < kStopPauseMs; waited += kStopPollMs)
        TaskSleep(kStopPollMs);
    delete inner_;
    inner_ = nullptr;
    delete finish_;
    finish_ = nullptr;
}

Task* TaskJob::Clone() { return nullptr; }

int TaskJob::Setup(ParametersSet* request) {
    SetParameters(request ? request->Clone() : nullptr);
    return 0;
}

int TaskJob::Start() {
    running_.Set(1);
    // A job stopped before it began still prepares and runs its manager,
    // which has the stop too and ends at once with its finished event.
    if (stopRequested_.Get() != 0) running_.Set(0);
    {
        // Window work of the run gives up once the job is stopped: whoever
        // stops it may be the GUI thread, about to wait for this thread.
        GuiWaitStopCheck stopCheck([this] { return running_.Get() == 0; });
        if (inner_) {
            inner_->Setup(parameters_);
            inner_->Start();
        }
        if (finish_) finish_->Do();
    }
    stopRequested_.Set(0);
    running_.Set(0);
    return 0;
}

int TaskJob::Stop() {
    // The request first: a Start that has raised the running flag either
    // sees it or has its flag cleared below.
    stopRequested_.Set(1);
    running_.Set(0);
    return inner_ ? inner_->Stop() : 0;
}

void TaskJob::SetInner(Task*) {}

void TaskJob::SetFinishCallback(CallBackAction* callback) {
    if (callback == finish_) return;
    delete finish_;
    finish_ = callback;
}
