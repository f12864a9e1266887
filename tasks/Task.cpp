/*
 * Implements the defaults a task falls back on, with or without an inner task. Calls that are
 * passed on go down the chain until a task overrides them or has no inner task and answers for
 * itself. Start and Stop touch just the flag of the task they are called on, so starting a wrapper
 * does not start what it wraps.
 */
#include "tasks/Task.h"

#include "core/Log.h"
#include "params/ParametersSet.h"

Task::Task() : Task(nullptr) {}

Task::Task(Task* inner)
    : inner_(inner), parameters_(nullptr), running_(0), logConfig_(nullptr), ownsLogConfig_(false), done_(0) {}

Task::~Task() {
    if (inner_) {
        inner_->Stop();
        delete inner_;
        inner_ = nullptr;
    }
    delete parameters_;
    parameters_ = nullptr;
    if (ownsLogConfig_) delete logConfig_;
    logConfig_ = nullptr;
}

ParametersSet* Task::GetResult() { return inner_ ? inner_->GetResult() : nullptr; }

Task* Task::Clone() {
    // The log threshold, its ownership and the done flag are not copied, so a clone never becomes
    // a second owner of the same threshold.
    Task* clone = new Task(inner_ ? inner_->Clone() : nullptr);
    clone->running_.Set(running_.Get());
    clone->parameters_ = parameters_ ? parameters_->Clone() : nullptr;
    return clone;
}

int Task::Setup(ParametersSet* request) { return inner_ ? inner_->Setup(request) : 0; }

int Task::Start() {
    running_.Set(1);
    return 1;
}

int Task::Stop() {
    running_.Set(0);
    return 0;
}

int Task::IsRunning() { return running_.Get(); }

int Task::GetNewJob(ParametersSet*) { return -1; }

int Task::ReleaseJob(ParametersSet*) { return -1; }

int Task::SaveResults() { return -1; }

double Task::GetProgress() { return inner_ ? inner_->GetProgress() : 0.0; }

int Task::IsFinished() { return inner_ ? inner_->IsFinished() : done_.Get(); }

int Task::ReturnJob(ParametersSet* job) { return inner_ ? inner_->ReturnJob(job) : -1; }

int Task::Wait(int) { return 1; }

int Task::Notify(const std::string&) { return 0; }

int Task::SetParameters(ParametersSet* set) {
    if (set != parameters_) delete parameters_;  // the set already held stays
    parameters_ = set;
    return 0;
}

void Task::SetSimulationSets(ParametersSet*, ParametersSet*) {}

ParametersSet* Task::GetParameters() { return parameters_; }

void Task::SetInner(Task* prototype) {
    // Cloned before the old inner task goes, in case the prototype is it.
    Task* clone = prototype ? prototype->Clone() : nullptr;
    // A null prototype leaves the task without an inner one.
    delete inner_;
    inner_ = clone;
}

Task* Task::GetInner() { return inner_; }

void Task::SetLogConfig(Task* task, LogConfig* threshold) {
    // The whole chain ends up with the same pointer, so at most one of its tasks may be marked
    // with SetOwnsLogConfig: two owners would delete the threshold twice.
    for (; task != nullptr; task = task->inner_) task->logConfig_ = threshold;
}

void Task::SetOwnsLogConfig(Task* task) {
    if (task) task->ownsLogConfig_ = true;
}
