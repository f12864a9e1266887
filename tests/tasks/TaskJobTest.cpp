#include "tasks/TaskJob.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tasks/CallBackAction.h"
#include "tests/tasks/TaskDoubles.h"

namespace {

using varko::test::Journal;
using varko::test::RecordingClock;
using varko::test::SpyTask;
using Lines = std::vector<std::string>;

class JournaledCallback : public CallBackAction {
public:
    explicit JournaledCallback(Journal* journal) : journal_(journal) {}
    ~JournaledCallback() override { journal_->Add("callback deleted"); }
    void Do() override { journal_->Add("callback"); }

private:
    Journal* journal_;
};

// Records the job's running flag while the manager runs.
class WatchedManager : public SpyTask {
public:
    WatchedManager(Journal* journal, Task** job) : SpyTask("manager", journal), job_(job) {}
    int Start() override {
        runningDuringStart = (*job_)->IsRunning();
        return SpyTask::Start();
    }
    int runningDuringStart = -1;

private:
    Task** job_;
};

TEST(TaskJob, RunsTheManagerOnItsOwnCopyOfTheRequestThenCallsBack) {
    Journal journal;
    RecordingClock clock;
    Task* self = nullptr;
    auto* manager = new WatchedManager(&journal, &self);
    TaskJob job(manager);
    self = &job;
    job.SetFinishCallback(new JournaledCallback(&journal));

    ParametersSet request;
    request.Set(NewParameterInt("SampleNumber", 1000));
    EXPECT_EQ(job.Setup(&request), 0);
    request.Set(NewParameterInt("SampleNumber", 5));  // later changes stay the caller's

    EXPECT_EQ(job.Start(), 0);
    EXPECT_EQ(journal.Lines(), (Lines{"manager setup", "manager start", "callback"}));
    ASSERT_EQ(manager->LastRequest(), job.GetParameters());
    EXPECT_EQ(job.GetParameters()->Get("SampleNumber")->GetInt(), 1000);
    EXPECT_EQ(manager->runningDuringStart, 1);
    EXPECT_EQ(job.IsRunning(), 0);

    EXPECT_EQ(job.Clone(), nullptr);
    SpyTask other("other", nullptr);
    job.SetInner(&other);
    EXPECT_EQ(job.GetInner(), manager);
}

TEST(TaskJob, StopReachesTheManager) {
    Journal journal;
    RecordingClock clock;
    TaskJob job(new SpyTask("manager", &journal));
    job.Start();
    EXPECT_EQ(job.Stop(), 3);  // the manager's answer
    EXPECT_EQ(journal.Lines(), (Lines{"manager setup", "manager start", "manager stop"}));
    EXPECT_EQ(job.GetInner()->IsRunning(), 0);
}

// A job stopped before its start (from the thread that stops the chain)
// still runs its manager, which has the stop and ends at once, but is not
// seen as running meanwhile; the stop is used up by that start.
TEST(TaskJob, AStopBeforeStartIsKeptForThatStartOnly) {
    Journal journal;
    RecordingClock clock;
    Task* self = nullptr;
    auto* manager = new WatchedManager(&journal, &self);
    TaskJob job(manager);
    self = &job;
    ParametersSet request;
    job.Setup(&request);
    std::thread stopper([&] { job.Stop(); });
    stopper.join();
    job.Start();
    EXPECT_EQ(journal.Lines(), (Lines{"manager stop", "manager setup", "manager start"}));
    EXPECT_EQ(manager->runningDuringStart, 0);
    job.Start();
    EXPECT_EQ(manager->runningDuringStart, 1);
}

// A manager that answers it runs for its first `runningAnswers` questions.
class EndingManager : public SpyTask {
public:
    EndingManager(Journal* journal, int runningAnswers) : SpyTask("manager", journal), left_(runningAnswers) {}
    int IsRunning() override { return left_ > 0 && left_-- > 0 ? 1 : 0; }

private:
    int left_;
};

// The stopped manager is waited for only while it runs, and a second at
// most: a chain whose run is over goes at once.
TEST(TaskJob, DestructionStopsWaitsWhileTheManagerRunsThenDeletes) {
    struct Case {
        const char* what;
        int managerRuns;  // -1: no manager
        long long sleptMs;
    };
    const Case cases[] = {
        {"no manager", -1, 0},
        {"a manager whose run is over", 0, 0},
        {"a manager that ends after three looks", 3, 30},
        {"a manager that does not end", 1000000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal journal;
        RecordingClock clock;
        auto* job = new TaskJob(c.managerRuns >= 0 ? new EndingManager(&journal, c.managerRuns) : nullptr);
        job->SetFinishCallback(new JournaledCallback(&journal));
        delete job;
        EXPECT_EQ(clock.SleptMs(), c.sleptMs);
        const Lines expected = c.managerRuns >= 0 ? Lines{"manager stop", "manager deleted", "callback deleted"}
                                                  : Lines{"callback deleted"};
        EXPECT_EQ(journal.Lines(), expected);
    }
}

class CountingButton : public IButton {
public:
    void Click() override { ++clicks; }
    int clicks = 0;
};

TEST(ActionButtonClick, NullKeepsTheButtonAndNoButtonDoesNothing) {
    ActionButtonClick none;
    none.Do();  // no button ever set: nothing to press

    CountingButton first;
    ActionButtonClick action;
    EXPECT_EQ(action.SetButton(&first), &action);
    EXPECT_EQ(action.SetButton(nullptr), &action);
    action.Do();
    EXPECT_EQ(first.clicks, 1);
}

}  // namespace
