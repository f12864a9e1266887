#pragma once
// A job source and its workers standing in for the simulation's generator
// and workers in the tests of the worker threads and the thread manager.

#include <atomic>
#include <chrono>
#include <thread>

#include "tasks/Task.h"

namespace varko::test {

class FakeJobSource;

// Takes jobs from its source one by one, "computes" each for a while and
// gives it back, until it is stopped, the source has no job left, or it has
// done its quota of jobs.
class FakeWorker : public Task {
public:
    FakeWorker(FakeJobSource* source, int quota, int sampleMs) : source_(source), quota_(quota), sampleMs_(sampleMs) {}
    ~FakeWorker() override;
    int Start() override;
    // Kept for good: a stop that comes just before Start is not lost.
    int Stop() override {
        stopped_ = true;
        return Task::Stop();
    }

private:
    std::atomic<bool> stopped_{false};
    FakeJobSource* source_;
    int quota_;
    int sampleMs_;
    std::atomic<bool> inStart_{false};
};

class FakeJobSource : public Task {
public:
    // quota: the jobs each worker does before it ends (-1: no limit).
    FakeJobSource(int jobs, int quota = -1, int sampleMs = 0) : jobs_(jobs), quota_(quota), sampleMs_(sampleMs) {}

    Task* GetInner() override {
        ++workersMade;
        return new FakeWorker(this, quota_, sampleMs_);
    }
    int Setup(ParametersSet*) override {
        ++setups;
        return 0;
    }
    int GetNewJob(ParametersSet*) override {
        int handed = handedOut.load();
        do {
            if (handed >= jobs_) return -1;
        } while (!handedOut.compare_exchange_weak(handed, handed + 1));
        return 0;
    }
    int ReturnJob(ParametersSet*) override {
        ++returned;
        return 0;
    }
    int IsFinished() override { return returned.load() >= jobs_ ? 1 : 0; }
    double GetProgress() override { return 100.0 * returned.load() / jobs_; }
    int SaveResults() override {
        ++saves;
        return 0;
    }

    std::atomic<int> workersMade{0};
    std::atomic<int> setups{0};
    std::atomic<int> handedOut{0};
    std::atomic<int> returned{0};
    std::atomic<int> saves{0};
    // Workers that have entered and returned from Start, and those deleted
    // while in it.
    std::atomic<int> workersStarted{0};
    std::atomic<int> workersEnded{0};
    std::atomic<int> deletedWhileWorking{0};

private:
    int jobs_;
    int quota_;
    int sampleMs_;
};

inline FakeWorker::~FakeWorker() {
    if (inStart_) ++source_->deletedWhileWorking;
}

inline int FakeWorker::Start() {
    inStart_ = true;
    ++source_->workersStarted;
    running_.Set(1);
    for (int done = 0; !stopped_ && done != quota_; ++done) {
        if (source_->GetNewJob(nullptr) != 0) break;
        if (sampleMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sampleMs_));
        source_->ReturnJob(nullptr);
    }
    running_.Set(0);
    ++source_->workersEnded;
    inStart_ = false;
    return 0;
}

}  // namespace varko::test
