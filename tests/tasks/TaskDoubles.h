#pragma once
// Stand-ins for the tests of the task engine: a clock that records pauses
// instead of waiting, and tasks that write what happens to them into a shared
// journal.

#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "params/ParametersSet.h"
#include "tasks/Task.h"
#include "tasks/TaskClock.h"

namespace varko::test {

// Ordered record of calls, shared by the doubles of one test.
class Journal {
public:
    void Add(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    }
    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Installed for its lifetime: a pause is journaled as "sleep <ms>" and moves
// the calendar on, at once.
class RecordingClock : public TaskClock {
public:
    explicit RecordingClock(Journal* journal = nullptr) : journal_(journal) { SetTaskClock(this); }
    ~RecordingClock() override { SetTaskClock(nullptr); }

    void Sleep(int milliseconds) override {
        std::lock_guard<std::mutex> lock(mutex_);
        sleptMs_ += milliseconds;
        if (journal_) journal_->Add("sleep " + std::to_string(milliseconds));
    }
    std::time_t Now() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return kStart + static_cast<std::time_t>(sleptMs_ / 1000);
    }
    long long SleptMs() {
        std::lock_guard<std::mutex> lock(mutex_);
        return sleptMs_;
    }

    static constexpr std::time_t kStart = 1800000000;

private:
    Journal* journal_;
    std::mutex mutex_;
    long long sleptMs_ = 0;
};

// A plain decorator: the Task defaults over the given inner task.
class Decorator : public Task {
public:
    explicit Decorator(Task* inner) : Task(inner) {}
};

// A task that journals "<name> <operation>" for the calls the tests watch,
// and answers the job protocol as a job source would.
class SpyTask : public Task {
public:
    SpyTask(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}
    ~SpyTask() override { Note("deleted"); }

    Task* Clone() override {
        Note("cloned");
        return new SpyTask(name_ + "'", journal_);
    }
    int Setup(ParametersSet* request) override {
        Note("setup");
        lastRequest_ = request;
        return 5;
    }
    int Start() override {
        Note("start");
        return Task::Start();
    }
    int Stop() override {
        Note("stop");
        Task::Stop();
        return 3;
    }
    int GetNewJob(ParametersSet*) override { return 0; }
    int ReleaseJob(ParametersSet*) override { return 0; }
    int SaveResults() override { return 0; }
    int ReturnJob(ParametersSet*) override { return 7; }
    double GetProgress() override { return 42.5; }
    int IsFinished() override { return 1; }
    ParametersSet* GetResult() override { return new ParametersSet; }

    const std::string& Name() const { return name_; }
    ParametersSet* LastRequest() const { return lastRequest_; }

private:
    void Note(const std::string& what) {
        if (journal_) journal_->Add(name_ + " " + what);
    }

    std::string name_;
    Journal* journal_;
    ParametersSet* lastRequest_ = nullptr;
};

}  // namespace varko::test
