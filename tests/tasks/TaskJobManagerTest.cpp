// The queue of whole simulations: order of the jobs, the snapshot and its
// statuses, removals, stops and the order of the callbacks. The simulations
// are stand-ins that log their set-up, start and stop and may be held at
// their start until the test lets them go.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tasks/CallBackAction.h"
#include "tasks/TaskJobManager.h"
#include "tasks/TaskThreadManager.h"

namespace {

struct Journal {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> lines;
    std::set<std::string> held;  // simulations that wait at their start

    void Add(const std::string& line) {
        std::lock_guard<std::mutex> lock(m);
        lines.push_back(line);
        cv.notify_all();
    }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(m);
        return lines;
    }
    void Hold(const std::string& name) {
        std::lock_guard<std::mutex> lock(m);
        held.insert(name);
    }
    void Release(const std::string& name) {
        std::lock_guard<std::mutex> lock(m);
        held.erase(name);
        cv.notify_all();
    }
    // Waits until the line has been logged.
    void AwaitLine(const std::string& line) {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return std::find(lines.begin(), lines.end(), line) != lines.end(); });
    }
};

// Stands in for a simulation: logs its set-up with the request's "Name",
// its start and end, and its stop; a held one waits at its start until it
// is released or stopped.
class FakeSimulation : public TaskThreadManager {
public:
    explicit FakeSimulation(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    Task* Clone() override { return new FakeSimulation(journal_); }
    int Setup(ParametersSet* request) override {
        name_ = request->Get("Name")->GetString();
        journal_->Add("setup " + name_);
        return 0;
    }
    int Start() override {
        journal_->Add("start " + name_);
        std::unique_lock<std::mutex> lock(journal_->m);
        journal_->cv.wait(lock, [&] { return stopped_ || journal_->held.count(name_) == 0; });
        lock.unlock();
        journal_->Add("end " + name_);
        return 0;
    }
    // A stopped simulation ends without all its jobs.
    int IsFinished() override {
        std::lock_guard<std::mutex> lock(journal_->m);
        return stopped_ ? 0 : 1;
    }
    int Stop() override {
        // Logged before the held start can see the stop.
        std::lock_guard<std::mutex> lock(journal_->m);
        stopped_ = true;
        if (!name_.empty()) journal_->lines.push_back("stop " + name_);
        journal_->cv.notify_all();
        return 0;
    }

private:
    std::shared_ptr<Journal> journal_;
    std::string name_;
    bool stopped_ = false;
};

class Logged : public ActionButtonClick {
public:
    Logged(std::shared_ptr<Journal> journal, std::string text) : journal_(std::move(journal)), text_(std::move(text)) {}
    void Do() override { journal_->Add(text_); }

private:
    std::shared_ptr<Journal> journal_;
    std::string text_;
};

std::unique_ptr<ParametersSet> Named(const std::string& name) {
    auto set = std::make_unique<ParametersSet>();
    set->Set(NewParameterString("Name", name));
    return set;
}

struct Fixture {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::unique_ptr<TaskJobManager> queue = std::make_unique<TaskJobManager>(new FakeSimulation(journal));
    Fixture() {
        queue->SetOnJobChange(new Logged(journal, "change"));
        queue->SetOnFinished(new Logged(journal, "finished"));
    }
    void Add(const std::string& name) { queue->Setup(Named(name).get()); }
    std::vector<std::string> Names() {
        std::vector<ParametersSet*> sets;
        std::vector<int> statuses;
        queue->Snapshot(sets, statuses);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < sets.size(); ++i)
            names.push_back(sets[i]->Get("Name")->GetString() + ":" + std::to_string(statuses[i]));
        return names;
    }
    ParametersSet* SetOf(int position) {
        std::vector<ParametersSet*> sets;
        std::vector<int> statuses;
        queue->Snapshot(sets, statuses);
        return sets.at(position);
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(TaskJobManager, RunsTheJobsInOrderOfAdditionAndCallsBackAtEachStartAndAtTheEnd) {
    Fixture f;
    EXPECT_EQ(f.queue->Clone(), nullptr);
    for (const char* name : {"A", "B", "C"}) f.Add(name);
    EXPECT_EQ(f.Names(), (Lines{"A:0", "B:0", "C:0"}));
    EXPECT_EQ(f.queue->Start(), 0);
    EXPECT_EQ(f.queue->IsRunning(), 0);
    EXPECT_EQ(f.journal->Lines(), (Lines{"setup A", "change", "start A", "end A", "setup B", "change", "start B",
                                         "end B", "setup C", "change", "start C", "end C", "change", "finished"}));
    EXPECT_EQ(f.Names(), (Lines{"A:100", "B:100", "C:100"}));
    // Done jobs are never removed.
    EXPECT_EQ(f.queue->RemoveQueuedJob(f.SetOf(0)), 1);
}

TEST(TaskJobManager, AnEmptyQueueRunsNothingAndStillCallsBack) {
    Fixture f;
    ParametersSet stranger;
    EXPECT_EQ(f.queue->RemoveQueuedJob(&stranger), -1);
    EXPECT_EQ(f.queue->Start(), 0);
    EXPECT_EQ(f.journal->Lines(), (Lines{"change", "finished"}));
    TaskJobManager bare(nullptr);
    bare.AddJob(Named("A").get());
    EXPECT_EQ(bare.Start(), 0);
}

TEST(TaskJobManager, JobsAreLookedAtAddedAndRemovedWhileOneRuns) {
    Fixture f;
    for (const char* name : {"A", "B", "C"}) f.Add(name);
    f.journal->Hold("A");
    std::thread run([&] { f.queue->Start(); });
    f.journal->AwaitLine("start A");
    EXPECT_EQ(f.Names(), (Lines{"A:1", "B:0", "C:0"}));
    EXPECT_EQ(f.queue->RemoveQueuedJob(f.SetOf(0)), 1);  // the running job stays
    ParametersSet stranger;
    EXPECT_EQ(f.queue->RemoveQueuedJob(&stranger), 1);
    EXPECT_EQ(f.queue->RemoveQueuedJob(f.SetOf(2)), 0);
    f.Add("D");
    EXPECT_EQ(f.Names(), (Lines{"A:1", "B:0", "D:0"}));
    f.journal->Release("A");
    run.join();
    EXPECT_EQ(f.Names(), (Lines{"A:100", "B:100", "D:100"}));
    const Lines lines = f.journal->Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "start D"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "start C"), 0);
}

// The run's end and an addition are decided under one lock: a job offered
// while the last job runs is taken and run; one offered once the run has
// found nothing left (here from the end callbacks, on the run's thread) is
// refused and not kept, and so is every later one.
TEST(TaskJobManager, AfterTheRunHasEndedAJobIsRefusedNotParked) {
    Fixture f;
    std::vector<int> refusals;
    struct Offer : public ActionButtonClick {
        Offer(TaskJobManager& q, std::vector<int>& r) : queue(q), results(r) {}
        void Do() override {
            ended.push_back(queue.HasEnded());
            results.push_back(queue.AddJob(Named("late").get()));
        }
        TaskJobManager& queue;
        std::vector<int>& results;
        std::vector<bool> ended;
    };
    auto* offer = new Offer(*f.queue, refusals);
    f.queue->SetOnFinished(offer);
    f.Add("A");
    f.journal->Hold("A");
    EXPECT_FALSE(f.queue->HasEnded());
    std::thread run([&] { f.queue->Start(); });
    f.journal->AwaitLine("start A");
    EXPECT_EQ(f.queue->AddJob(Named("B").get()), 0);
    f.journal->Release("A");
    run.join();
    EXPECT_EQ(refusals, std::vector<int>{1});
    EXPECT_EQ(offer->ended, std::vector<bool>{true});
    EXPECT_TRUE(f.queue->HasEnded());
    EXPECT_EQ(f.Names(), (Lines{"A:100", "B:100"}));
    EXPECT_EQ(f.queue->AddJob(Named("C").get()), 1);
    EXPECT_EQ(f.queue->Start(), 0);
    EXPECT_EQ(f.Names(), (Lines{"A:100", "B:100"}));

    // An aborted queue takes nothing, run or not.
    TaskJobManager aborted(new FakeSimulation(f.journal));
    aborted.Abort();
    EXPECT_EQ(aborted.AddJob(Named("E").get()), 1);
    EXPECT_TRUE(aborted.HasEnded());
}

// A job offered at any moment around a run's end is either run by that run
// or refused: never left queued after it. Many short runs, each raced by an
// addition from another thread (the interleavings vary from round to round;
// TSan sees the accesses).
TEST(TaskJobManager, AJobRacingTheEndOfARunIsRunOrRefused) {
    for (int round = 0; round < 300; ++round) {
        Fixture f;
        f.Add("A");
        std::thread run([&] { f.queue->Start(); });
        std::this_thread::yield();
        const int added = f.queue->AddJob(Named("B").get());
        run.join();
        const Lines names = f.Names();
        ASSERT_EQ(names, added == 0 ? (Lines{"A:100", "B:100"}) : (Lines{"A:100"})) << "round " << round;
    }
}

TEST(TaskJobManager, AStopDuringTheSecondOfThreeJobsLetsItFinishAndRunsNoMore) {
    Fixture f;
    for (const char* name : {"A", "B", "C"}) f.Add(name);
    f.journal->Hold("B");
    std::thread run([&] { f.queue->Start(); });
    f.journal->AwaitLine("start B");
    f.queue->Stop();
    EXPECT_EQ(f.Names(), (Lines{"A:100", "B:1", "C:0"}));
    f.journal->Release("B");
    run.join();
    EXPECT_EQ(f.Names(), (Lines{"A:100", "B:100", "C:0"}));
    EXPECT_EQ(f.journal->Lines(), (Lines{"setup A", "change", "start A", "end A", "setup B", "change", "start B",
                                         "end B", "change", "finished"}));
}

TEST(TaskJobManager, DestroyedWhileAJobRunsItStopsThatJobAndWaitsForIt) {
    // As at the end of the program: the queue goes while its run is still in
    // a simulation; the simulation is stopped and the run has returned before
    // anything is deleted.
    auto f = std::make_unique<Fixture>();
    f->Add("A");
    f->Add("B");
    f->journal->Hold("A");
    std::shared_ptr<Journal> journal = f->journal;
    std::thread run([&] { f->queue->Start(); });
    journal->AwaitLine("start A");
    f->queue.reset();
    EXPECT_EQ(journal->Lines(), (Lines{"setup A", "change", "start A", "stop A", "end A", "change", "finished"}));
    run.join();
}

TEST(TaskJobManager, ACallbackReplacedWhileTheRunCallsItIsNotDeletedUnderTheCall) {
    struct Slow : public ActionButtonClick {
        explicit Slow(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
        ~Slow() override { journal->Add("deleted"); }
        void Do() override {
            journal->Add("in call");
            std::unique_lock<std::mutex> lock(journal->m);
            journal->cv.wait(lock, [&] { return journal->held.count("call") == 0; });
            lock.unlock();
            journal->Add("call done");
        }
        std::shared_ptr<Journal> journal;
    };
    Fixture f;
    f.queue->SetOnJobChange(new Slow(f.journal));
    f.journal->Hold("call");
    std::thread run([&] { f.queue->Start(); });
    f.journal->AwaitLine("in call");
    f.queue->SetOnJobChange(nullptr);
    f.journal->Release("call");
    run.join();
    EXPECT_EQ(f.journal->Lines(), (Lines{"in call", "call done", "deleted", "finished"}));
}

TEST(TaskJobManager, AtTheEndOfTheProgramEveryQueueStopsItsJobAndItsRun) {
    Fixture f;
    for (const char* name : {"A", "B"}) f.Add(name);
    f.journal->Hold("A");
    std::thread run([&] { f.queue->Start(); });
    f.journal->AwaitLine("start A");
    TaskJobManager::AbortAll();
    run.join();
    EXPECT_EQ(f.journal->Lines(), (Lines{"setup A", "change", "start A", "stop A", "end A", "change", "finished"}));
    // The stopped job did not finish: its state says so.
    EXPECT_EQ(f.Names(), (Lines{"A:2", "B:0"}));
}
